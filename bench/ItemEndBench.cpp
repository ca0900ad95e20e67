// Every item heard to its end, measured on the whole console: a general programme of whole files
// of several lengths and a file cut at its play seconds, played by the built console on the private
// sound server (PULSE_SERVER, as the test command starts it). Side by side in one run:
// - heard_minus_file_ms: how much longer (or, negative, shorter) each whole item was heard than its
//   file is long, between its first and last loud sample at the sink's monitor;
// - cut_heard_minus_limit_ms: the same for the item cut at its play seconds, against those seconds;
// - gap_ms: from one item's last sound to the next item's first (the hand-back and the playlist
//   driver's 500 ms).
// Run by hand: build/bin/item_end_bench (with PULSE_SERVER set).
#include "BenchRun.h"
#include "OnAirRig.h"
#include "SinkMonitor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace halvista::e2e;

namespace {

constexpr double kLoudSample = 0.05; // the rig's tones peak at 0.3

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_ItemsHeardToTheirEnd(benchmark::State& state)
{
    if (!std::getenv("PULSE_SERVER")) {
        state.SkipWithError("PULSE_SERVER is not set: start the private sound server first");
        return;
    }
    const std::vector<double> all{2.0, 2.4, 2.6, 3.0, 2.2, 2.8, 2.0, 2.5};
    const std::vector<double> lengths(all.begin(), all.begin() + halvista::bench::FullOr<long>(8, 2));
    for (auto _ : state) {
        OnAirRig rig(2);
        SinkMonitor monitor(QStringLiteral("halvista_a.monitor"));
        if (!monitor.waitRunning(5000)) {
            state.SkipWithError("the sink's monitor delivers nothing");
            return;
        }
        QString list = QStringLiteral("[列表]\n曲目数=%1\n").arg(lengths.size());
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            const QString file = rig.tone(QStringLiteral("t%1").arg(k), lengths[k], k % 2 ? 660 : 440);
            list += QStringLiteral("keyval%1=%2|A10<100>\n").arg(k + 1).arg(file);
        }
        rig.writeData("data/ListM.dat", list);
        rig.setBase(12);
        double playing = 0;
        for (const double secs : lengths)
            playing += secs + 1.5;
        const int cutAt = int(playing) + 3;
        rig.layDay(OnAirRig::weekdayOf(rig.base().date()),
                   {rig.rowText({.start = 0, .kind = "2", .prog = "列表", .terminals = {1}}),
                    rig.rowText({.start = cutAt,
                                 .track = rig.tone("five", 5.0, 550),
                                 .playSecs = 3,
                                 .terminals = {2},
                                 .wholeTrack = "0"})});
        if (!rig.startController() || !rig.startConsole()) {
            state.SkipWithError("the console or the controller did not start");
            return;
        }
        OnAirRig::sleepUntil(rig.monoAt(cutAt + 6));

        std::vector<double> heardMinusFile, gaps;
        double from = rig.monoAt(0);
        double lastEnd = -1;
        for (const double secs : lengths) {
            const double first = monitor.firstLoudSampleMs(from, rig.monoAt(cutAt), kLoudSample);
            if (first < 0)
                break;
            const double last = monitor.lastLoudSampleMs(first, first + secs * 1000 + 400, kLoudSample);
            heardMinusFile.push_back(last - first - secs * 1000);
            if (lastEnd >= 0)
                gaps.push_back(first - lastEnd);
            lastEnd = last;
            from = last + 1;
        }
        const double cutFirst = monitor.firstLoudSampleMs(rig.monoAt(cutAt), rig.monoAt(cutAt + 5), kLoudSample);
        const double cutLast = cutFirst < 0 ? -1 : monitor.lastLoudSampleMs(cutFirst, cutFirst + 4000, kLoudSample);
        if (heardMinusFile.size() != lengths.size() || cutFirst < 0) {
            state.SkipWithError("an item was not heard");
            return;
        }
        state.counters["items"] = double(lengths.size());
        state.counters["heard_minus_file_ms"] = Median(heardMinusFile);
        state.counters["heard_minus_file_worst_ms"] = *std::max_element(
            heardMinusFile.begin(), heardMinusFile.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
        state.counters["cut_heard_minus_limit_ms"] = cutLast - cutFirst - 3000;
        state.counters["gap_ms"] = Median(gaps);
        state.SetIterationTime((rig.monoAt(cutAt + 6) - rig.monoAt(0)) / 1000.0);
    }
}

} // namespace

BENCHMARK(BM_ItemsHeardToTheirEnd)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
