/*
 * Computes the playing time of MPEG audio by adding up the samples of its chained frames and
 * dividing by the sample rate. Both DurationMs overloads share WalkFrames and differ only in the
 * read callback they hand it: one copies from memory, the other serves bytes from a window over
 * the file. WalkFrames asks ParseHeader for each frame's length to find the next header, and a
 * short read or an invalid header ends the walk.
 */
#include "player/Mp3Length.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace ambrel {

namespace {

constexpr std::size_t kWindowBytes = 256 * 1024;

struct FrameInfo
{
    std::size_t bytes;
    uint32_t samples;
    uint32_t rate;
};

// Needs four readable bytes at h. Reserved field values are refused, and so is bitrate index 0,
// which gives no bitrate to work out a length from.
std::optional<FrameInfo> ParseHeader(const unsigned char* h)
{
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (h[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static const int kBitrates[2][3][16] = {{{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                             {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                             {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}},
                                            {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                             {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                             {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}}};
    static const uint32_t kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerIndex = layer - 1; // 0: III, 1: II, 2: I
    const uint32_t bitrate = static_cast<uint32_t>(kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex]) * 1000;
    // The lower versions halve or quarter the base rate: 44100 becomes 22050 for version 2 and
    // 11025 for 2.5.
    const uint32_t rate = kRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    FrameInfo f{};
    f.rate = rate;
    if (layerIndex == 2) {
        f.samples = 384;
        f.bytes = (12 * bitrate / rate + padding) * 4;
    } else {
        f.samples = (layerIndex == 0 && !mpeg1) ? 576 : 1152;
        // At 128 kbit/s and 44100 Hz, 1152 / 8 * 128000 / 44100 rounds down to 417 bytes, or 418
        // with padding.
        f.bytes = f.samples / 8 * bitrate / rate + padding;
    }
    if (f.bytes < 4)
        return std::nullopt;
    return f;
}

// Walks the chain of frame headers from the start of the stream (after an ID3v2 tag):
// each header gives its frame's length, so only four bytes of every frame are looked at.
// read(offset, out, n) reads up to n bytes at offset into out and returns how many it read.
template <typename Read>
std::optional<uint32_t> WalkFrames(uint64_t size, Read&& read)
{
    uint64_t pos = 0;
    unsigned char tag[10];
    if (size >= 10 && read(0, tag, 10) == 10 && tag[0] == 'I' && tag[1] == 'D' && tag[2] == '3') {
        // The tag length holds seven bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the
        // audio starts at 267. A footer, flagged by 0x10, adds another 10.
        const uint64_t length = (static_cast<uint64_t>(tag[6] & 0x7F) << 21) | ((tag[7] & 0x7F) << 14)
                                | ((tag[8] & 0x7F) << 7) | (tag[9] & 0x7F);
        pos = 10 + length + ((tag[5] & 0x10) ? 10 : 0);
    }
    uint64_t samples = 0;
    uint32_t rate = 0;
    int frames = 0;
    while (pos + 4 <= size) {
        unsigned char header[4];
        if (read(pos, header, 4) != 4)
            break;
        const auto f = ParseHeader(header);
        // One rate divides the whole sample count, so a frame with another rate ends the chain.
        // Frames counted up to there still make up the result.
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
    // Multiplying before dividing keeps the milliseconds: 4 frames of 1152 samples at 44100 Hz
    // give 4608000 / 44100 = 104.
    return static_cast<uint32_t>(samples * 1000 / rate);
}

} // namespace

std::optional<uint32_t> Mp3Length::DurationMs(const unsigned char* data, std::size_t size)
{
    return WalkFrames(size, [&](uint64_t offset, unsigned char* out, std::size_t n) -> std::size_t {
        // Without this check, size - offset would wrap around for an offset beyond the end.
        if (offset >= size)
            return 0;
        const std::size_t count = static_cast<std::size_t>(std::min<uint64_t>(n, size - offset));
        std::memcpy(out, data + offset, count);
        return count;
    });
}

std::optional<uint32_t> Mp3Length::DurationMs(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    if (fstat(fd, &st) != 0 || st.st_size <= 0) {
        ::close(fd);
        return std::nullopt;
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // One small window moved along the file: a long file costs no more memory than a short one.
    std::vector<unsigned char> window(kWindowBytes);
    uint64_t windowStart = 0;
    std::size_t windowLength = 0;
    const auto result = WalkFrames(
        static_cast<uint64_t>(st.st_size), [&](uint64_t offset, unsigned char* out, std::size_t n) -> std::size_t {
            // The window restarts at the requested offset, so a header straddling its old end is
            // read whole. It starts with length 0, which forces a load on the first read.
            if (offset < windowStart || offset + n > windowStart + windowLength) {
                windowStart = offset;
                windowLength = 0;
                while (windowLength < window.size()) {
                    const ssize_t got = ::pread(fd, window.data() + windowLength, window.size() - windowLength,
                                                static_cast<off_t>(windowStart + windowLength));
                    if (got < 0 && errno == EINTR)
                        continue;
                    // End of file or a read error leaves the window short; the count below then
                    // shrinks, and WalkFrames stops there.
                    if (got <= 0)
                        break;
                    windowLength += static_cast<std::size_t>(got);
                }
            }
            const std::size_t count = static_cast<std::size_t>(
                std::min<uint64_t>(n, windowStart + windowLength > offset ? windowStart + windowLength - offset : 0));
            std::memcpy(out, window.data() + (offset - windowStart), count);
            return count;
        });
    ::close(fd);
    return result;
}

} // namespace ambrel
