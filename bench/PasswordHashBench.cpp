// The unlock's password check runs on the GUI thread between scheduler ticks: it must stay
// within about 100 ms. Reports the check of a stored hash and the writing of a new one.
#include "BenchRun.h"
#include "services/PasswordCode.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

void CheckStoredHash(benchmark::State& state)
{
    const halvista::PasswordCode code =
        halvista::PasswordCode::fromLine(*halvista::PasswordCode::hashedLine(QStringLiteral("值班员2026")));
    for (auto _ : state)
        benchmark::DoNotOptimize(code.matches(QStringLiteral("值班员2026")));
}
BENCHMARK(CheckStoredHash)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(7))
    ->ReportAggregatesOnly(true);

void MakeHashedLine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(halvista::PasswordCode::hashedLine(QStringLiteral("值班员2026")));
}
BENCHMARK(MakeHashedLine)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(7))
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
