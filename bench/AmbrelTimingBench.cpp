// The audio library's cost and timing against plain GStreamer, side by side in one run. Run it
// through bench/with-sound-servers, which starts two private sound servers:
//   bench/with-sound-servers build/bin/ambrel_timing_bench
// - CPU: the library playing a 5-minute MP3 on one server while gst-play-1.0 plays the same file on
//   the other, each player and each server counted (AMBREL_BENCH_SECONDS a round, 40 unless set, 1 in the smoke run).
// - How soon AE_SetVolume(0) is silent on the sink's monitor, ten changes a run.
// - AE_Play to the first sound on the monitor, for a first play after the graph was held paused
//   (AMBREL_BENCH_HOLD_SECONDS, 10 unless set, 1 in the smoke run) and for a later play after a pause.
// - The end told by AE_GetStates against the last sound heard, with a bare pipeline's end of
//   stream as the reference that cancels the monitor's own delay.
// Each benchmark reports medians (and the slowest where a bound is on the slowest) as counters.
#include "AmbrelBenchSupport.h"
#include "BenchRun.h"
#include "SimLog.h"
#include "SinkMonitor.h"
#include "TestAudio.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>
#include <vector>

extern char** environ;

using namespace ambrel::test;
using namespace ambrel::bench;
using controllersim::MonotonicMs;
using halvista::bench::FullOr;
using halvista::test::SinkMonitor;

namespace {

AmbrelLibrary& L()
{
    static AmbrelLibrary& lib = []() -> AmbrelLibrary& {
        Require(std::getenv("PULSE_SERVER") != nullptr,
                "PULSE_SERVER is not set: run through bench/with-sound-servers");
        auto& l = AmbrelLibrary::Get();
        Require(l.AE_Init(1) == 1, "AE_Init did not make a player");
        Require(l.AE_SelectDevice(0, DeviceLine(l, "Halvista-A")) == 0, "cannot select the server's sink");
        return l;
    }();
    return lib;
}

int EnvSeconds(const char* name, int fallback)
{
    const char* s = std::getenv(name);
    return s && std::atoi(s) > 0 ? std::atoi(s) : fallback;
}

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double Median(std::vector<double> values)
{
    Require(!values.empty(), "no measurement");
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// utime + stime of a process in seconds.
double CpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    Require(close != std::string::npos, "cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::atof(field.c_str());
    return ticks / double(sysconf(_SC_CLK_TCK));
}

pid_t EnvPid(const char* name)
{
    const char* s = std::getenv(name);
    Require(s && std::atoi(s) > 0, std::string(name) + " is not set: run through bench/with-sound-servers");
    return static_cast<pid_t>(std::atoi(s));
}

// gst-play-1.0 on the other server, for as long as the object lives.
class GstPlay
{
public:
    explicit GstPlay(const std::string& file)
    {
        const char* other = std::getenv("AMBREL_BENCH_OTHER_SERVER");
        Require(other != nullptr, "AMBREL_BENCH_OTHER_SERVER is not set: run through bench/with-sound-servers");
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("PULSE_SERVER=", 0) != 0)
                env.emplace_back(*e);
        env.push_back(std::string("PULSE_SERVER=") + other);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string args[] = {"gst-play-1.0", "-q", "--no-interactive", file};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const int r = posix_spawnp(&m_pid, "gst-play-1.0", &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Require(r == 0, "cannot start gst-play-1.0 (package gstreamer1.0-plugins-base-apps)");
    }
    ~GstPlay()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = 0;
};

// CPU in % of one core of the library, gst-play-1.0 and each one's sound server over a round.
void BM_CostBesideGstPlay(benchmark::State& state)
{
    auto& l = L();
    const std::string mp3 = Mp3(FullOr(300, 30), 192);
    const pid_t server = EnvPid("AMBREL_BENCH_SERVER_PID");
    const pid_t otherServer = EnvPid("AMBREL_BENCH_OTHER_SERVER_PID");
    Require(l.AE_SetFileName(0, mp3.c_str()) == 0 && l.AE_Open(0) == 0, "AE_Open failed");
    l.AE_SetVolume(0, 80);
    l.AE_Play(0);
    GstPlay play(mp3);
    SleepMs(FullOr(2000, 500));
    const pid_t pids[] = {0, server, play.pid(), otherServer};
    double used[4] = {};
    double wall = 0;
    for (auto _ : state) {
        double before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = CpuSeconds(pids[i]);
        const auto wall0 = std::chrono::steady_clock::now();
        SleepMs(1000 * EnvSeconds("AMBREL_BENCH_SECONDS", FullOr(40, 1)));
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        for (int i = 0; i < 4; ++i)
            used[i] = 100.0 * (CpuSeconds(pids[i]) - before[i]) / wall;
        state.SetIterationTime(wall);
    }
    Require(l.AE_GetStates(0) == 2, "the library stopped playing");
    Require(waitpid(play.pid(), nullptr, WNOHANG) == 0, "gst-play-1.0 stopped playing");
    l.AE_Close(0);
    state.counters["library"] = used[0];
    state.counters["library_server"] = used[1];
    state.counters["gst_play"] = used[2];
    state.counters["gst_play_server"] = used[3];
    state.counters["sum_ratio"] = (used[0] + used[1]) / (used[2] + used[3]);
}

struct ToneOnMonitor
{
    SinkMonitor monitor{"halvista_a.monitor"};
    ToneOnMonitor() { Require(monitor.started() && monitor.waitRunning(5000), "cannot record halvista_a.monitor"); }
};

std::string ToneWav(const std::string& name, uint32_t frames)
{
    TestAudio::Tone tone;
    tone.frames = frames;
    return TestAudio::Wav(name, tone);
}

// From AE_SetVolume(0) until the last loud sample on the monitor, ten changes a run.
void BM_VolumeToSilence(benchmark::State& state)
{
    auto& l = L();
    ToneOnMonitor rec;
    Require(l.AE_SetFileName(0, ToneWav("bench-volume.wav", 60 * 44100).c_str()) == 0 && l.AE_Open(0) == 0,
            "AE_Open failed");
    l.AE_SetVolume(0, 100);
    l.AE_Play(0);
    SleepMs(500);
    std::vector<double> delays;
    for (auto _ : state) {
        for (int i = 0, changes = FullOr(10, 1); i < changes; ++i) {
            const double at = MonotonicMs();
            l.AE_SetVolume(0, 0);
            SleepMs(800);
            const double last = rec.monitor.lastLoudSampleMs(at - 500, at + 800, 0.01);
            Require(last > 0, "no sound before the change");
            delays.push_back(std::max(0.0, last - at));
            l.AE_SetVolume(0, 100);
            SleepMs(400);
        }
        state.SetIterationTime(Median(delays) / 1000);
    }
    l.AE_Close(0);
    state.counters["median_ms"] = Median(delays);
    state.counters["slowest_ms"] = *std::max_element(delays.begin(), delays.end());
}

// AE_Play to the first loud sample on the monitor: a first play after the graph was held paused
// since its opening, then a later play after a pause.
void BM_PlayToFirstSound(benchmark::State& state)
{
    auto& l = L();
    ToneOnMonitor rec;
    const std::string wav = ToneWav("bench-start.wav", 20 * 44100);
    std::vector<double> first, later;
    auto onset = [&rec](double at) {
        SleepMs(1000);
        const double sound = rec.monitor.firstLoudSampleMs(at - 200, at + 1000, 0.05);
        Require(sound > 0, "no sound after AE_Play");
        return sound - at;
    };
    for (auto _ : state) {
        for (int round = 0, rounds = FullOr(5, 1); round < rounds; ++round) {
            l.AE_Close(0);
            Require(l.AE_SetFileName(0, wav.c_str()) == 0 && l.AE_Open(0) == 0, "AE_Open failed");
            l.AE_SetVolume(0, 100);
            SleepMs(1000 * EnvSeconds("AMBREL_BENCH_HOLD_SECONDS", FullOr(10, 1)));
            double at = MonotonicMs();
            l.AE_Play(0);
            first.push_back(onset(at));
            l.AE_Pause(0);
            SleepMs(1000);
            at = MonotonicMs();
            l.AE_Play(0);
            later.push_back(onset(at));
        }
        state.SetIterationTime(Median(first) / 1000);
    }
    l.AE_Close(0);
    state.counters["first_median_ms"] = Median(first);
    state.counters["first_slowest_ms"] = *std::max_element(first.begin(), first.end());
    state.counters["later_median_ms"] = Median(later);
    state.counters["later_slowest_ms"] = *std::max_element(later.begin(), later.end());
}

// A bare pipeline's 2 s tone on the same sink: the monotonic time its end of stream was posted.
double ReferenceEndOfStream()
{
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch("audiotestsrc wave=sine volume=0.5 samplesperbuffer=441 num-buffers=200 ! "
                                            "audio/x-raw,rate=44100,channels=2 ! pulsesink device=halvista_a",
                                            &error);
    Require(pipeline && !error, "cannot build the reference pipeline");
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const double at = MonotonicMs();
    const bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    Require(ok, "the reference pipeline did not end");
    return at;
}

// The end told by AE_GetStates and the moment the position first read the length, each less the
// last loud sample on the monitor; the same for a bare pipeline's end of stream, whose difference
// is the monitor's own delay; and the library's end with that delay cancelled.
void BM_EndToldAgainstLastSound(benchmark::State& state)
{
    auto& l = L();
    ToneOnMonitor rec;
    const std::string wav = ToneWav("bench-end.wav", 2 * 44100);
    std::vector<double> told, reachedLength, reference, cancelled;
    for (auto _ : state) {
        for (int round = 0, rounds = FullOr(7, 1); round < rounds; ++round) {
            double start = MonotonicMs();
            const double eos = ReferenceEndOfStream();
            SleepMs(500);
            const double refLast = rec.monitor.lastLoudSampleMs(start, MonotonicMs(), 0.01);
            Require(refLast > 0, "the reference tone was not heard");
            reference.push_back(eos - refLast);

            l.AE_Close(0);
            Require(l.AE_SetFileName(0, wav.c_str()) == 0 && l.AE_Open(0) == 0, "AE_Open failed");
            l.AE_SetVolume(0, 100);
            const auto length = l.AE_GetFileDuration(0);
            start = MonotonicMs();
            l.AE_Play(0);
            double atLength = -1;
            while (l.AE_GetStates(0) != 5) {
                if (atLength < 0 && l.AE_GetPosition(0) >= length)
                    atLength = MonotonicMs();
                Require(MonotonicMs() - start < 10000, "the end was never told");
                SleepMs(1);
            }
            const double end = MonotonicMs();
            if (atLength < 0)
                atLength = end;
            SleepMs(500);
            const double last = rec.monitor.lastLoudSampleMs(start, MonotonicMs(), 0.01);
            Require(last > 0, "the library's tone was not heard");
            told.push_back(end - last);
            reachedLength.push_back(atLength - last);
            cancelled.push_back((end - last) - (eos - refLast));
            l.AE_Close(0);
        }
        state.SetIterationTime(std::max(0.0, Median(cancelled)) / 1000);
    }
    state.counters["told_minus_last_heard_ms"] = Median(told);
    state.counters["length_read_minus_last_heard_ms"] = Median(reachedLength);
    state.counters["reference_eos_minus_last_heard_ms"] = Median(reference);
    state.counters["told_after_last_sound_ms"] = Median(cancelled);
    state.counters["told_after_last_sound_earliest_ms"] = *std::min_element(cancelled.begin(), cancelled.end());
}

} // namespace

BENCHMARK(BM_VolumeToSilence)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayToFirstSound)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndToldAgainstLastSound)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostBesideGstPlay)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(halvista::bench::Repeats(3))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
