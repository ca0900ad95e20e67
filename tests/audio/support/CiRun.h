#pragma once

#include <cstdlib>
#include <cstring>

namespace ambrel::test {

// Whether CI runs the tests (CI=true): there a missing private sound server fails a test that
// needs it, elsewhere it skips it.
inline bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace ambrel::test
