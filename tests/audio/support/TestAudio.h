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
};

} // namespace ambrel::test
