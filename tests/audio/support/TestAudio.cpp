/*
 * Makes the audio files that tests play, inside one temporary folder per process. Wav computes a
 * tone and writes it as PCM, and Encode turns such a file into a compressed one by running a
 * GStreamer pipeline to its end. The remaining makers write bytes that are the same on each run,
 * so a failing test can be repeated. Each maker returns the path of its file, and Encode returns
 * an empty string on failure.
 */
#include "TestAudio.h"

#include <gst/gst.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace ambrel::test {

namespace {

// Writes the low byte first whatever the machine's byte order, as WAV requires; 0x1234 goes out as
// 34 12.
void Put16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

struct FolderHolder
{
    std::string path;
    ~FolderHolder()
    {
        // The error_code overload keeps a failed removal from throwing out of a destructor at
        // exit.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

std::string TestAudio::Folder()
{
    // The returned object is built directly in the static, so no temporary's destructor removes
    // the folder early.
    static FolderHolder holder = [] {
        char pattern[] = "/tmp/ambrel-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        return FolderHolder{made ? made : "/tmp"};
    }();
    return holder.path;
}

std::string TestAudio::Wav(const std::string& name, const Tone& tone)
{
    const std::string path = Folder() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    // Two bytes per sample: the default tone of 44100 stereo frames takes 176400 bytes.
    const uint32_t dataBytes = tone.frames * static_cast<uint32_t>(tone.channels) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    // Format 1 is plain PCM.
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(tone.channels));
    Put32(out, tone.rate);
    // Bytes per second, then bytes per frame: 176400 and 4 for 44.1 kHz stereo.
    Put32(out, tone.rate * static_cast<uint32_t>(tone.channels) * 2);
    Put16(out, static_cast<uint16_t>(tone.channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    std::vector<char> block;
    block.reserve(static_cast<std::size_t>(dataBytes));
    for (uint32_t i = 0; i < tone.frames; ++i) {
        const double s = tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * i / tone.rate);
        // Amplitudes up to 1.0 stay within 32767 either way; a larger one would not fit 16 bits.
        const auto v = static_cast<int16_t>(std::lround(s * 32767.0));
        for (int c = 0; c < tone.channels; ++c) {
            block.push_back(static_cast<char>(v & 0xFF));
            block.push_back(static_cast<char>((v >> 8) & 0xFF));
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return path;
}

std::string TestAudio::Encode(const std::string& wav, const std::string& kind)
{
    static const std::map<std::string, std::pair<std::string, std::string>> encoders = {
        {"mp3", {"lamemp3enc target=bitrate bitrate=128 cbr=true", ".mp3"}},
        {"mp3-xing", {"lamemp3enc target=quality quality=4 ! xingmux", ".mp3"}},
        {"ogg", {"vorbisenc ! oggmux", ".ogg"}},
        {"flac", {"flacenc ! flacparse", ".flac"}},
        {"wma", {"avenc_wmav2 ! avmux_asf", ".wma"}},
    };
    const auto it = encoders.find(kind);
    if (it == encoders.end())
        return {};
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // The kind goes into the name, so mp3 and mp3-xing made from tone.wav become tone-mp3.mp3 and
    // tone-mp3-xing.mp3 and do not overwrite each other.
    const std::string out = wav.substr(0, wav.find_last_of('.')) + "-" + kind + it->second.second;
    const std::string description = "filesrc location=\"" + wav + "\" ! wavparse ! audioconvert ! " + it->second.first
                                    + " ! filesink location=\"" + out + "\"";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    if (!pipeline || error) {
        if (error)
            g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return {};
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits for the end of the stream so that the muxer has written its closing data. After 30
    // seconds the message is null, which counts as failure.
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok ? out : std::string();
}

std::string TestAudio::Garbage(const std::string& name, std::size_t bytes)
{
    const std::string path = Folder() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    uint32_t x = 12345;
    for (std::size_t i = 0; i < bytes; ++i) {
        x = x * 1103515245u + 12345u;
        // The mask keeps bytes below 0x80, so the 0xFF that begins an MPEG frame sync cannot
        // occur.
        out.put(static_cast<char>((x >> 16) & 0x7F));
    }
    return path;
}

std::string TestAudio::Bytes(const std::string& name, const std::string& bytes)
{
    const std::string path = Folder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string TestAudio::UndecodableMp3(const std::string& name)
{
    std::string frames;
    for (int i = 0; i < 500; ++i)
        frames += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\xFF');
    return Bytes(name, frames);
}

} // namespace ambrel::test
