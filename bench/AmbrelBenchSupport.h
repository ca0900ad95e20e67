#pragma once
// What the audio library's benchmarks share: files made once and kept between runs, the
// device chosen by its name, and the process's resident memory and descriptors.
#include "AmbrelLibrary.h"

#include <gst/gst.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ambrel::bench {

// Stops the benchmark: a figure measured after a failed call would be of something else.
inline void Require(bool ok, const std::string& what)
{
    if (ok)
        return;
    std::fprintf(stderr, "ambrel bench: %s\n", what.c_str());
    std::exit(2);
}

// The index of the device list line whose description is the given one; stops when none is.
inline int DeviceLine(ambrel::test::AmbrelLibrary& l, const std::string& description)
{
    char list[DeviceListBytes] = {};
    l.AE_GetDeviceList(list);
    std::istringstream lines(list);
    std::string line;
    for (int index = 0; std::getline(lines, line); ++index) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto space = line.find(' ');
        if (space != std::string::npos && line.substr(space + 1) == description)
            return index;
    }
    Require(false, "no device \"" + description + "\" in the list:\n" + list);
    return -1;
}

// A CBR MPEG-1 layer III file of a sine tone, without a Xing or VBRI header, made once
// in the temp folder and kept for later runs.
inline std::string Mp3(uint32_t seconds, uint32_t kbps)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder = std::filesystem::path(tmp ? tmp : "/tmp") / "ambrel-bench";
    std::filesystem::create_directories(folder);
    const auto path = folder / ("tone-" + std::to_string(seconds) + "s-" + std::to_string(kbps) + "k.mp3");
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0)
        return path.string();
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    const auto partial = path.string() + ".part";
    const std::string description =
        "audiotestsrc wave=sine volume=0.5 samplesperbuffer=4410 num-buffers=" + std::to_string(seconds * 10)
        + " ! audio/x-raw,rate=44100,channels=2 ! lamemp3enc target=bitrate cbr=true bitrate=" + std::to_string(kbps)
        + " ! filesink location=\"" + partial + "\"";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    Require(pipeline && !error, "cannot encode MP3 (is lamemp3enc installed?)");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    Require(ok, "encoding " + path.string() + " failed");
    std::filesystem::rename(partial, path);
    return path.string();
}

inline double StatusMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0;
}

inline double ResidentMb()
{
    return StatusMb("VmRSS");
}

// The peak resident memory since the last ResetPeak.
inline double PeakResidentMb()
{
    return StatusMb("VmHWM");
}

inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline int OpenDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

} // namespace ambrel::bench
