#pragma once
#include <cstdint>
#include <string>

namespace ambrel::test {

// Audio files made by the tests themselves, with exact frame counts.
class TestAudio
{
public:
    struct Tone
    {
        uint32_t frames = 44100;
        uint32_t rate = 44100;
        int channels = 2;
        double frequency = 440.0;
        double amplitude = 0.5;
    };

    // A folder for this test process, removed at exit.
    static std::string Folder();
    // 16-bit PCM WAV of a sine tone on every channel.
    static std::string Wav(const std::string& name, const Tone& tone);
    // Encodes a WAV through GStreamer: "mp3" (no length header), "mp3-xing", "ogg", "flac", "wma".
    // Returns "" when the encoder is not installed.
    static std::string Encode(const std::string& wav, const std::string& kind);
    // A file of the given bytes that no decoder understands.
    static std::string Garbage(const std::string& name, std::size_t bytes);
    // A file of exactly `bytes`.
    static std::string Bytes(const std::string& name, const std::string& bytes);
    // 500 MPEG-1 layer III frame headers (128 kbit/s, 44.1 kHz, 417 bytes a frame) with a payload
    // of 0xFF bytes: the frames chain, so a parser takes the file, but decode to nothing sensible.
    static std::string UndecodableMp3(const std::string& name);
};

} // namespace ambrel::test
