/*
 * Writes bytes as hex text and reads log lines back into entries that a caller can filter by kind.
 * ReadSimLog splits each line into time and kind, and the kind decides how the rest is read: as
 * free text, as a count and hex bytes, or as hex bytes alone. EntriesOf then picks from that list
 * without reordering it.
 */
#include "SimLog.h"

#include <time.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace controllersim {

std::string FormatHex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    char hex[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        if (i)
            out += ' ';
        out += hex;
    }
    return out;
}

std::vector<SimLogEntry> ReadSimLog(const std::string& path)
{
    std::vector<SimLogEntry> log;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        SimLogEntry entry;
        if (!(fields >> entry.monoMs >> entry.kind))
            continue;
        if (entry.kind == "line" || entry.kind == "open") {
            std::getline(fields >> std::ws, entry.text);
            log.push_back(entry);
            continue;
        }
        if (entry.kind == "probe" || entry.kind == "frame") {
            if (!(fields >> entry.count))
                continue;
        }
        // A kind without bytes, such as "hangup", skips the loop and is still stored, with an
        // empty list.
        std::string hex;
        bool ok = true;
        while (fields >> hex) {
            unsigned value = 0;
            // The length check is needed because "%2x" alone would accept "4142" and drop its last
            // two digits.
            if (hex.size() != 2 || std::sscanf(hex.c_str(), "%2x", &value) != 1) {
                ok = false;
                break;
            }
            entry.bytes.push_back(std::uint8_t(value));
        }
        if (ok)
            log.push_back(entry);
    }
    return log;
}

std::vector<SimLogEntry> EntriesOf(const std::vector<SimLogEntry>& log, const std::string& kind)
{
    std::vector<SimLogEntry> out;
    for (const SimLogEntry& entry : log) {
        if (entry.kind == kind)
            out.push_back(entry);
    }
    return out;
}

double MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

} // namespace controllersim
