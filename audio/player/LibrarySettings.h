#pragma once
#include <optional>
#include <string>

namespace ambrel {

// The library's own settings file (its path with ".ini" in place of ".so"), read once at load.
class LibrarySettings
{
public:
    static bool DebugFlag();
    static void SetDebugFlag(bool on);

    // The file beside a library path: "/x/libambrel.so" -> "/x/libambrel.ini".
    static std::string SettingsPathFor(const std::string& libraryPath);
    // Section "common", key "Debug": true for any whole number other than 0 ("0x" for hex);
    // a missing file, section or key, or a value that is no number, gives false.
    static bool ReadDebugFlag(const std::string& settingsPath);
    // A profile value: section and key match without regard to case; nullopt when absent.
    static std::optional<std::string> ReadValue(const std::string& path, const std::string& section,
                                                const std::string& key);
    static std::optional<long long> ParseNumber(const std::string& text);
};

} // namespace ambrel
