#pragma once

#include <functional>

namespace halvista::test {

// Runs the event loop until `condition` holds or `timeoutMs` has passed; returns the last result.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// Runs the event loop for `ms` milliseconds.
void Pump(int ms);

} // namespace halvista::test
