/*
 * Looks up single values in an INI-style text file and turns them into numbers. ReadDebugFlag
 * chains the two steps: ReadValue finds the trimmed text, ParseNumber converts it, and failure in
 * either gives false. No lookup is cached, so each one scans the file from the top. The
 * process-wide flag is separate: reading the file leaves it alone, and it stays false until
 * SetDebugFlag changes it.
 */
#include "player/LibrarySettings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <strings.h>

namespace ambrel {

namespace {

bool g_debugFlag = false;

std::string Trim(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

bool LibrarySettings::DebugFlag()
{
    return g_debugFlag;
}

void LibrarySettings::SetDebugFlag(bool on)
{
    g_debugFlag = on;
}

std::string LibrarySettings::SettingsPathFor(const std::string& libraryPath)
{
    const std::size_t slash = libraryPath.find_last_of('/');
    const std::size_t dot = libraryPath.find_last_of('.');
    // A dot before the last slash belongs to a directory: "/a.b/lib" becomes "/a.b/lib.ini", not
    // "/a.ini".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return libraryPath + ".ini";
    return libraryPath.substr(0, dot) + ".ini";
}

std::optional<std::string> LibrarySettings::ReadValue(const std::string& path, const std::string& section,
                                                      const std::string& key)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            const std::size_t close = t.find(']');
            // A header without "]" matches no section, so the keys below it are skipped.
            inSection = close != std::string::npos && SameText(Trim(t.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection)
            continue;
        const std::size_t eq = t.find('=');
        // The first match wins. "Debug=" yields an empty string, which callers can tell from an
        // absent key.
        if (eq != std::string::npos && SameText(Trim(t.substr(0, eq)), key))
            return Trim(t.substr(eq + 1));
    }
    return std::nullopt;
}

std::optional<long long> LibrarySettings::ParseNumber(const std::string& text)
{
    std::string t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.erase(0, 2);
    }
    // The sign is already gone, so this check stops strtoll from accepting a second one, as in
    // "-+5".
    if (t.empty() || !std::isxdigit(static_cast<unsigned char>(t[0])))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(t.c_str(), &end, base);
    // Trailing text such as "12abc" and values too large for long long are both rejected.
    if (errno != 0 || *end != '\0')
        return std::nullopt;
    return negative ? -value : value;
}

bool LibrarySettings::ReadDebugFlag(const std::string& settingsPath)
{
    const auto value = ReadValue(settingsPath, "common", "Debug");
    if (!value)
        return false;
    const auto number = ParseNumber(*value);
    return number && *number != 0;
}

} // namespace ambrel
