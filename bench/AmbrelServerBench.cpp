// The audio library on a real sound server: the private PulseAudio of the test command (or
// any server PULSE_SERVER names) with a sink described "Halvista-A" (AMBREL_BENCH_SINK names
// another; AMBREL_BENCH_MONITOR its monitor). CPU while 1, 2 and 6 players play a 192 kbit/s MP3 (AMBREL_BENCH_SECONDS
// a run, 60 unless set, 1 in the smoke run), memory and descriptors over 1000 open/close cycles and a long play, and
// how soon a change of volume or balance is heard on the sink's monitor. Run by hand: build/bin/ambrel_server_bench
#include "AmbrelBenchSupport.h"
#include "BenchRun.h"
#include "SimLog.h"
#include "SinkMonitor.h"
#include "TestAudio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

using namespace ambrel::test;
using namespace ambrel::bench;

namespace {

constexpr int kPlayers = 6;

AmbrelLibrary& L()
{
    static AmbrelLibrary& lib = []() -> AmbrelLibrary& {
        Require(std::getenv("PULSE_SERVER") != nullptr, "PULSE_SERVER is not set: start the private sound server");
        auto& l = AmbrelLibrary::Get();
        Require(l.AE_Init(kPlayers) == kPlayers, "AE_Init did not make six players");
        const char* sink = std::getenv("AMBREL_BENCH_SINK");
        const int device = DeviceLine(l, sink ? sink : "Halvista-A");
        for (int p = 0; p < kPlayers; ++p)
            Require(l.AE_SelectDevice(p, device) == 0, "cannot select the server's sink");
        return l;
    }();
    return lib;
}

int Seconds()
{
    const char* s = std::getenv("AMBREL_BENCH_SECONDS");
    return s && std::atoi(s) > 0 ? std::atoi(s) : halvista::bench::FullOr(60, 1);
}

double ProcessCpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec + cpu.tv_nsec / 1e9;
}

// The CPU the process takes, in percent of one core, while state.range(0) players play.
void BM_CpuPlayingMp3(benchmark::State& state)
{
    auto& l = L();
    const int players = static_cast<int>(state.range(0));
    const std::string mp3 = Mp3(halvista::bench::FullOr(3600, 30), 192);
    for (int p = 0; p < players; ++p) {
        Require(l.AE_SetFileName(p, mp3.c_str()) == 0, "AE_SetFileName failed");
        Require(l.AE_Open(p) == 0, "AE_Open failed");
    }
    for (int p = 0; p < players; ++p)
        l.AE_Play(p);
    std::this_thread::sleep_for(std::chrono::milliseconds(halvista::bench::FullOr(1000, 300)));
    const double rss0 = ResidentMb();
    const int fds0 = OpenDescriptors();
    double percent = 0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(Seconds()));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        percent = 100.0 * (ProcessCpuSeconds() - cpu0) / wall;
        state.SetIterationTime(wall);
    }
    for (int p = 0; p < players; ++p)
        Require(l.AE_GetStates(p) == 2, "a player stopped playing");
    state.counters["cpu_percent_of_one_core"] = percent;
    state.counters["rss_growth_kb_while_playing"] = (ResidentMb() - rss0) * 1024.0;
    state.counters["fds_growth_while_playing"] = OpenDescriptors() - fds0;
    for (int p = 0; p < players; ++p)
        l.AE_Close(p);
}

void BM_OpenCloseCycles(benchmark::State& state)
{
    auto& l = L();
    const std::string mp3 = Mp3(30, 192);
    Require(l.AE_SetFileName(0, mp3.c_str()) == 0, "AE_SetFileName failed");
    // A first cycle makes what is made once per process.
    Require(l.AE_Open(0) == 0, "AE_Open failed");
    l.AE_Close(0);
    const double rss0 = ResidentMb();
    const int fds0 = OpenDescriptors();
    for (auto _ : state) {
        for (int i = 0, cycles = halvista::bench::FullOr(1000, 10); i < cycles; ++i) {
            Require(l.AE_Open(0) == 0, "AE_Open failed in cycle " + std::to_string(i));
            l.AE_Close(0);
        }
    }
    state.counters["rss_mb_before"] = rss0;
    state.counters["rss_mb_after"] = ResidentMb();
    state.counters["fds_before"] = fds0;
    state.counters["fds_after"] = OpenDescriptors();
    l.AE_Free();
    state.counters["rss_mb_after_free"] = ResidentMb();
    Require(l.AE_Init(kPlayers) == kPlayers, "AE_Init failed");
}

// From a change of volume (range 0) or balance (range 1) until the sink's monitor hears its
// left channel silent, and from the change back until it hears the tone again.
void BM_VolumeAndPanTakeEffect(benchmark::State& state)
{
    auto& l = L();
    const bool pan = state.range(0) == 1;
    // Made afresh for each run and gone after it: a recording left running would count in
    // the CPU figures of the runs that follow.
    const char* source = std::getenv("AMBREL_BENCH_MONITOR");
    halvista::test::SinkMonitor monitor(source ? source : "halvista_a.monitor");
    Require(monitor.started(), "cannot record the sink's monitor (AMBREL_BENCH_MONITOR names it)");
    ambrel::test::TestAudio::Tone tone;
    tone.frames = 60 * 44100;
    Require(l.AE_SetFileName(0, ambrel::test::TestAudio::Wav("bench-tone.wav", tone).c_str()) == 0, "AE_SetFileName");
    Require(l.AE_Open(0) == 0, "AE_Open failed");
    l.AE_SetVolume(0, 100);
    l.AE_SetPan(0, 2);
    l.AE_Play(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Seconds from `changedMs` to the middle of the first 10 ms stretch after it that the monitor heard
    // silent (or loud) on the left. The monitor hands over a chunk only once it is full, after its
    // stretch has passed, so a stretch is judged once a later chunk is in, not as soon as it ends.
    auto until = [&monitor](double changedMs, bool silent) {
        for (double from = changedMs;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const double now = controllersim::MonotonicMs();
            for (; monitor.frames(from + 10, now + 1000) > 0; from += 10) {
                if (monitor.frames(from, from + 10) > 0 && (monitor.peak(from, from + 10) < 0.001) == silent)
                    return (from + 5 - changedMs) / 1000;
            }
            Require(now - changedMs < 3000, "the change was never heard");
        }
    };
    for (auto _ : state) {
        double at = controllersim::MonotonicMs();
        pan ? l.AE_SetPan(0, 1) : l.AE_SetVolume(0, 0);
        state.SetIterationTime(until(at, true));
        at = controllersim::MonotonicMs();
        pan ? l.AE_SetPan(0, 2) : l.AE_SetVolume(0, 100);
        until(at, false);
    }
    l.AE_Close(0);
}

} // namespace

BENCHMARK(BM_VolumeAndPanTakeEffect)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuPlayingMp3)->Arg(1)->Arg(2)->Arg(6)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_OpenCloseCycles)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
