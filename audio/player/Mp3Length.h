#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace ambrel {

// The length of an MPEG audio file counted from its frame headers, for files whose
// parser gives no length at preroll (no Xing or VBRI header).
class Mp3Length
{
public:
    // nullopt when the file does not start (after an ID3v2 tag) with a run of valid frames.
    static std::optional<uint32_t> DurationMs(const std::string& path);
    static std::optional<uint32_t> DurationMs(const unsigned char* data, std::size_t size);
};

} // namespace ambrel
