// The frame count of MPEG audio without a length header: every frame counted, whatever
// its bit rate, through the small window that moves along the file.
#include "player/Mp3Length.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <string>

using ambrel::Mp3Length;
using ambrel::test::TestAudio;

namespace {

const int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};

// MPEG-1 layer III at 44.1 kHz: frame n has bit rate index 1 + n % 14 (a VBR stream), with
// padding on every third frame.
std::string Frames(int count)
{
    std::string out;
    for (int n = 0; n < count; ++n) {
        const int index = 1 + n % 14;
        const int padding = n % 3 == 0 ? 1 : 0;
        const std::size_t bytes = static_cast<std::size_t>(144 * kBitrates[index] * 1000 / 44100 + padding);
        std::string frame(bytes, '\0');
        frame[0] = '\xFF';
        frame[1] = '\xFB';
        frame[2] = static_cast<char>((index << 4) | (padding << 1));
        frame[3] = '\x64';
        out += frame;
    }
    return out;
}

uint32_t Ms(int frames)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(frames) * 1152 * 1000 / 44100);
}

} // namespace

TEST(Mp3Length, CountsEveryFrameOfAVariableBitRateFile)
{
    // About 1.2 MB: frames cross the window's edges many times.
    const int count = 3000;
    const std::string frames = Frames(count);
    // ID3v2.3, no flags, 0x800 bytes of tag (sync-safe size bytes 00 00 10 00).
    const std::string tag = std::string("ID3\x03\x00\x00\x00\x00\x10\x00", 10) + std::string(0x800, 'T');
    struct Case
    {
        const char* what;
        std::string bytes;
        std::optional<uint32_t> expected;
    };
    const Case cases[] = {
        {"frames alone", frames, Ms(count)},
        {"after an ID3v2 tag", tag + frames, Ms(count)},
        {"a last frame cut short still counts", frames.substr(0, frames.size() - 100), Ms(count)},
        {"an ID3v1 tag at the end stops the walk", frames + "TAG" + std::string(125, ' '), Ms(count)},
        {"garbage in the middle ends the count there", Frames(10) + "garbage" + Frames(10), Ms(10)},
        {"three frames are not MPEG audio", Frames(3), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(Mp3Length::DurationMs(data, c.bytes.size()), c.expected) << c.what;
        EXPECT_EQ(Mp3Length::DurationMs(TestAudio::Bytes("case.mp3", c.bytes)), c.expected) << c.what << " (file)";
    }
    EXPECT_EQ(Mp3Length::DurationMs(TestAudio::Folder() + "/missing.mp3"), std::nullopt);
}
