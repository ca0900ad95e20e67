#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace controllersim {

// One line of the simulator's log:
//   <monotonic ms> probe <n> <hex bytes>   a probe received (n counts probes from 1)
//   <monotonic ms> frame <n> <hex bytes>   a frame received
//   <monotonic ms> junk <hex bytes>        bytes that were neither
//   <monotonic ms> reply <hex bytes>       bytes the simulator sent
//   <monotonic ms> line <settings>         the line settings, e.g. "9600 8N1 raw", when they change
//   <monotonic ms> open <path>             the line the simulator serves
//   <monotonic ms> hangup                  the line was dropped
// The time is CLOCK_MONOTONIC in milliseconds, the clock QElapsedTimer reads.
struct SimLogEntry
{
    double monoMs = 0;
    std::string kind;
    int count = 0;
    std::vector<std::uint8_t> bytes;
    std::string text; // the rest of the line for "line" and "open"
};

std::string FormatHex(const std::vector<std::uint8_t>& bytes);

// Reads a log; lines that do not parse are left out.
std::vector<SimLogEntry> ReadSimLog(const std::string& path);

// The entries of one kind, in order.
std::vector<SimLogEntry> EntriesOf(const std::vector<SimLogEntry>& log, const std::string& kind);

// CLOCK_MONOTONIC in milliseconds: the time of every log line, and the clock tests set against it.
double MonotonicMs();

} // namespace controllersim
