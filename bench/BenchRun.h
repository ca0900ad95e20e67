#pragma once
// A benchmark's full run, or the smoke run the test command makes of it (HALVISTA_BENCH_SMOKE set, as
// the benchmarks' ctest tests set it): one repetition with the smallest counts and lengths that still
// go through every step, so no benchmark rots unseen. Its figures are printed, never compared.
#include <cstdlib>
#include <cstring>

namespace halvista::bench {

inline bool SmokeRun()
{
    const char* value = std::getenv("HALVISTA_BENCH_SMOKE");
    return value && *value && std::strcmp(value, "0") != 0;
}

// The full run's value, or the smoke run's.
template <typename T>
T FullOr(T full, T smoke)
{
    return SmokeRun() ? smoke : full;
}

inline int Repeats(int full)
{
    return FullOr(full, 1);
}

} // namespace halvista::bench
