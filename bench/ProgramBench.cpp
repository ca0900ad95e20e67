// The whole console's cost: CPU time and peak resident memory of the running program over a
// minute, idle (the scheduler running, nothing due) and while it plays an MP3. It runs the built
// program in a program folder of its own against controller-sim, on the private sound server
// (PULSE_SERVER, as the test command starts it). Run by hand: build/bin/halvista_program_bench
#include "BenchRun.h"
#include "OnAirRig.h"

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace halvista::e2e;

namespace {

// A minute, or two seconds in the smoke run.
int WindowSeconds()
{
    return halvista::bench::FullOr(60, 2);
}

// The process's user and system CPU seconds.
double CpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are fields 14 and 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Peak resident memory in MB (VmHWM).
double PeakRssMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

QString Mp3(const OnAirRig& rig, int seconds)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    const QString path = rig.app() + QStringLiteral("/audio/music.mp3");
    const QByteArray description =
        "audiotestsrc wave=sine freq=440 volume=0.3 num-buffers=" + QByteArray::number(seconds * 44100 / 1024)
        + " samplesperbuffer=1024 ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! "
          "lamemp3enc bitrate=192 ! id3v2mux ! filesink location="
        + path.toUtf8();
    GstElement* pipeline = gst_parse_launch(description.constData(), nullptr);
    if (!pipeline)
        return {};
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok ? path : QString();
}

// Runs the console on a day whose only due row (when `playing`) plays a long MP3 from a few
// seconds after the start; measures the minute after that start.
void RunConsole(benchmark::State& state, bool playing)
{
    if (!std::getenv("PULSE_SERVER")) {
        state.SkipWithError("PULSE_SERVER is not set: start the private sound server first");
        return;
    }
    for (auto _ : state) {
        OnAirRig rig(3);
        rig.setBase(10);
        QStringList rows;
        // A full day of rows, none due in the measured minute.
        for (int h = 1; h <= 20; ++h)
            rows << rig.rowText(
                {.start = 3600 * h, .track = rig.app() + "/audio/none.wav", .playSecs = 5, .terminals = {h}});
        if (playing) {
            const QString music = Mp3(rig, WindowSeconds() + 20);
            if (music.isEmpty()) {
                state.SkipWithError("no MP3 encoder (lamemp3enc)");
                return;
            }
            rows.prepend(rig.rowText({.start = 0, .track = music, .playSecs = WindowSeconds() + 20, .terminals = {1}}));
        }
        rig.layDay(OnAirRig::weekdayOf(rig.base().date()), rows);
        if (!rig.startController() || !rig.startConsole()) {
            state.SkipWithError("the console or the controller did not start");
            return;
        }
        const qint64 pid = rig.console().processId();
        // Measure from a second after the row's start (idle: the same moment).
        OnAirRig::sleepUntil(rig.monoAt(1));
        const double cpu0 = CpuSeconds(pid);
        const double wall0 = MonotonicMs();
        OnAirRig::sleepUntil(wall0 + WindowSeconds() * 1000.0);
        const double cpu1 = CpuSeconds(pid);
        const double wall1 = MonotonicMs();
        const double rss = PeakRssMb(pid);
        if (rig.console().state() != QProcess::Running || cpu0 < 0 || cpu1 < 0) {
            state.SkipWithError("the console ended during the measurement");
            return;
        }
        state.counters["cpu_percent_of_one_core"] = 100.0 * (cpu1 - cpu0) / ((wall1 - wall0) / 1000.0);
        state.counters["peak_rss_mb"] = rss;
        state.SetIterationTime((wall1 - wall0) / 1000.0);
    }
}

void BM_ConsoleIdle(benchmark::State& state)
{
    RunConsole(state, false);
}
void BM_ConsolePlayingMp3(benchmark::State& state)
{
    RunConsole(state, true);
}

} // namespace

BENCHMARK(BM_ConsoleIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ConsolePlayingMp3)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
