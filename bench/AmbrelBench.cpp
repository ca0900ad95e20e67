// Speed of the audio library: opening to a known length, the start of sound after AE_Play,
// and the CPU it takes while playing an MP3. Run by hand: build/bin/ambrel_bench
#include "AmbrelLibrary.h"
#include "TestAudio.h"
#include "TestDevices.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

using namespace ambrel::test;

namespace {

AmbrelLibrary& L()
{
    static AmbrelLibrary& lib = [] () -> AmbrelLibrary& {
        TestDevices::Install({"Bench device", "Plain device"});
        auto& l = AmbrelLibrary::Get();
        l.AE_Init(1);
        l.AE_SelectDevice(0, 1);
        return l;
    }();
    return lib;
}

std::string Tone(const char* name, uint32_t seconds)
{
    TestAudio::Tone tone;
    tone.frames = seconds * 44100;
    return TestAudio::Wav(name, tone);
}

const std::string& Wav()
{
    static const std::string path = Tone("bench.wav", 10);
    return path;
}

// Five minutes at 128 kbit/s, without a Xing or VBRI header.
const std::string& LongMp3()
{
    static const std::string path = TestAudio::Encode(Tone("bench-long.wav", 300), "mp3");
    return path;
}

void OpenToKnownLength(benchmark::State& state, const std::string& file)
{
    auto& l = L();
    l.AE_SetFileName(0, file.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        l.AE_Close(0);
        state.ResumeTiming();
        if (l.AE_Open(0) != 0 || l.AE_GetFileDuration(0) <= 0)
            state.SkipWithError("no length after open");
    }
    l.AE_Close(0);
}

void BM_OpenWav(benchmark::State& state)
{
    OpenToKnownLength(state, Wav());
}

void BM_OpenHeaderlessMp3FiveMinutes(benchmark::State& state)
{
    if (LongMp3().empty()) {
        state.SkipWithError("lamemp3enc is not installed");
        return;
    }
    OpenToKnownLength(state, LongMp3());
}

void BM_PlayToFirstBuffer(benchmark::State& state)
{
    auto& l = L();
    auto& device = TestDevices::Capture("Bench device");
    l.AE_SetFileName(0, Wav().c_str());
    for (auto _ : state) {
        l.AE_Close(0);
        l.AE_Open(0);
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
    if (LongMp3().empty()) {
        state.SkipWithError("lamemp3enc is not installed");
        return;
    }
    auto& l = L();
    l.AE_SetFileName(0, LongMp3().c_str());
    l.AE_Close(0);
    l.AE_SelectDevice(0, 3);  // (3) Plain device
    l.AE_Open(0);
    l.AE_Play(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double percent = 0;
    for (auto _ : state) {
        timespec cpu0{}, cpu1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = (cpu1.tv_sec - cpu0.tv_sec) + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e9;
        percent = 100.0 * cpu / wall;
        state.SetIterationTime(wall);
    }
    // The whole process: the library's pipeline on a bare real-time sink, and this idle thread.
    state.counters["cpu_percent_of_one_core"] = percent;
    l.AE_Close(0);
    l.AE_SelectDevice(0, 1);
}

}  // namespace

BENCHMARK(BM_OpenWav)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenHeaderlessMp3FiveMinutes)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayToFirstBuffer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_CpuWhilePlayingMp3)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
