#pragma once
#include <string>
#include <vector>

namespace ambrel {

// Decoders come from GStreamer's plugin packages; this says which formats would not play.
class DecoderCheck
{
public:
    // The formats (e.g. "MP3") none of whose decoder chains is installed.
    static std::vector<std::string> MissingFormats();
    // Runs the check the first time and prints the missing formats to stderr.
    static void ReportOnce();
};

} // namespace ambrel
