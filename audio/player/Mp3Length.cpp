#include "player/Mp3Length.h"

#include <fstream>
#include <vector>

namespace ambrel {

namespace {

struct FrameInfo {
    std::size_t bytes;
    uint32_t samples;
    uint32_t rate;
};

std::optional<FrameInfo> ParseHeader(const unsigned char* h)
{
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static const int kBitrates[2][3][16] = {
        {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}},
        {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}}};
    static const uint32_t kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerIndex = layer - 1;  // 0: III, 1: II, 2: I
    const uint32_t bitrate = static_cast<uint32_t>(kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex]) * 1000;
    const uint32_t rate = kRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    FrameInfo f{};
    f.rate = rate;
    if (layerIndex == 2) {
        f.samples = 384;
        f.bytes = (12 * bitrate / rate + padding) * 4;
    } else {
        f.samples = (layerIndex == 0 && !mpeg1) ? 576 : 1152;
        f.bytes = f.samples / 8 * bitrate / rate + padding;
    }
    if (f.bytes < 4)
        return std::nullopt;
    return f;
}

}  // namespace

std::optional<uint32_t> Mp3Length::DurationMs(const unsigned char* data, std::size_t size)
{
    std::size_t pos = 0;
    if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        const std::size_t tag = (static_cast<std::size_t>(data[6] & 0x7F) << 21) | ((data[7] & 0x7F) << 14)
                              | ((data[8] & 0x7F) << 7) | (data[9] & 0x7F);
        pos = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    uint64_t samples = 0;
    uint32_t rate = 0;
    int frames = 0;
    while (pos + 4 <= size) {
        const auto f = ParseHeader(data + pos);
        if (!f || (rate != 0 && f->rate != rate))
            break;
        rate = f->rate;
        samples += f->samples;
        pos += f->bytes;
        ++frames;
    }
    // A handful of chained frames: anything else is not MPEG audio.
    if (frames < 4 || rate == 0)
        return std::nullopt;
    return static_cast<uint32_t>(samples * 1000 / rate);
}

std::optional<uint32_t> Mp3Length::DurationMs(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return std::nullopt;
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size))
        return std::nullopt;
    return DurationMs(data.data(), data.size());
}

}  // namespace ambrel
