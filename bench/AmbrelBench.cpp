// Speed of the audio library on the test's capture devices: opening to a known length,
// the start of sound after AE_Play, and the CPU it takes while playing an MP3 on a bare
// real-time sink. Run by hand: build/bin/ambrel_bench (the server's sink: ambrel_server_bench).
#include "AmbrelBenchSupport.h"
#include "BenchRun.h"
#include "TestAudio.h"
#include "TestDevices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

using namespace ambrel::test;
using namespace ambrel::bench;

namespace {

AmbrelLibrary& L()
{
    static AmbrelLibrary& lib = []() -> AmbrelLibrary& {
        TestDevices::Install({"Bench device", "Plain device"});
        auto& l = AmbrelLibrary::Get();
        Require(l.AE_Init(1) == 1, "AE_Init(1) did not make one player");
        Require(l.AE_SelectDevice(0, DeviceLine(l, "Bench device")) == 0, "cannot select the bench device");
        return l;
    }();
    return lib;
}

const std::string& Wav()
{
    static const std::string path = [] {
        TestAudio::Tone tone;
        tone.frames = 10 * 44100;
        return TestAudio::Wav("bench.wav", tone);
    }();
    return path;
}

void OpenToKnownLength(benchmark::State& state, const std::string& file)
{
    auto& l = L();
    Require(l.AE_SetFileName(0, file.c_str()) == 0, "AE_SetFileName failed");
    double spike = 0;
    for (auto _ : state) {
        state.PauseTiming();
        l.AE_Close(0);
        ResetPeak();
        const double before = ResidentMb();
        state.ResumeTiming();
        if (l.AE_Open(0) != 0 || l.AE_GetFileDuration(0) <= 0) {
            state.SkipWithError("no length after open");
            break;
        }
        spike = std::max(spike, PeakResidentMb() - before);
    }
    // How far the open raised resident memory at its peak, above where it started.
    state.counters["peak_rss_rise_mb"] = spike;
    state.counters["duration_ms"] = l.AE_GetFileDuration(0);
    l.AE_Close(0);
}

void BM_OpenWav(benchmark::State& state)
{
    OpenToKnownLength(state, Wav());
}

// Header-less MPEG audio of the given length in seconds, 192 kbit/s CBR.
void BM_OpenHeaderlessMp3(benchmark::State& state)
{
    OpenToKnownLength(state, Mp3(static_cast<uint32_t>(state.range(0)), 192));
}

void BM_PlayToFirstBuffer(benchmark::State& state)
{
    auto& l = L();
    auto& device = TestDevices::Capture("Bench device");
    Require(l.AE_SetFileName(0, Wav().c_str()) == 0, "AE_SetFileName failed");
    for (auto _ : state) {
        l.AE_Close(0);
        Require(l.AE_Open(0) == 0, "AE_Open failed");
        device.Reset();
        const auto start = std::chrono::steady_clock::now();
        l.AE_Play(0);
        while (!device.FirstArrival())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto elapsed = std::chrono::duration<double>(*device.FirstArrival() - start).count();
        state.SetIterationTime(elapsed);
    }
    l.AE_Close(0);
}

void BM_CpuWhilePlayingMp3(benchmark::State& state)
{
    auto& l = L();
    const std::string mp3 = Mp3(halvista::bench::FullOr(300, 30), 192);
    l.AE_Close(0);
    Require(l.AE_SelectDevice(0, DeviceLine(l, "Plain device")) == 0, "cannot select the plain device");
    Require(l.AE_SetFileName(0, mp3.c_str()) == 0, "AE_SetFileName failed");
    Require(l.AE_Open(0) == 0, "AE_Open failed");
    l.AE_Play(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double percent = 0;
    for (auto _ : state) {
        timespec cpu0{}, cpu1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(halvista::bench::FullOr(5000, 500)));
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = (cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e9;
        percent = 100.0 * cpu / wall;
        state.SetIterationTime(wall);
    }
    Require(l.AE_GetStates(0) == 2, "the MP3 was not playing throughout");
    // The whole process: the library's pipeline on a bare real-time sink, and this idle thread.
    state.counters["cpu_percent_of_one_core"] = percent;
    l.AE_Close(0);
    Require(l.AE_SelectDevice(0, DeviceLine(l, "Bench device")) == 0, "cannot select the bench device");
}

} // namespace

BENCHMARK(BM_OpenWav)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(15))
    ->ReportAggregatesOnly(true);
// An hour's MP3 takes long to encode once: the smoke run opens the shortest only.
BENCHMARK(BM_OpenHeaderlessMp3)
    ->Apply([](benchmark::internal::Benchmark* b) {
        b->Arg(30);
        if (!halvista::bench::SmokeRun())
            b->Arg(300)->Arg(3600);
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayToFirstBuffer)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(15))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CpuWhilePlayingMp3)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(3))
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
