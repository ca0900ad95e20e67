#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

typedef struct _GstElement GstElement;

namespace ambrel {

// The level meter of a pipeline: the peak of each of the two channels over the last 50 ms
// of the stream that passes the element it watches, measured in that element's streaming
// thread. It posts nothing: a reader takes the last peak when it wants one.
class LevelMeter
{
public:
    // Watches what enters the element; the meter lives as long as whoever holds it, the
    // element's pad included.
    static std::shared_ptr<LevelMeter> Attach(GstElement* element);

    // 0..65535, the peak's linear amplitude at full scale 65535.
    uint16_t Level(int channel) const { return m_level[channel & 1].load(std::memory_order_relaxed); }

    // One buffer of interleaved stereo samples; the format is one of those Caps() names.
    enum class Format {
        None,
        S16,
        S32,
        F32,
        F64
    };
    void Measure(Format format, uint32_t rate, const void* data, std::size_t bytes);
    // The formats the meter reads, as a caps string to constrain the chain before it.
    static const char* Caps();

private:
    void Publish();

    std::atomic<uint16_t> m_level[2]{{0}, {0}};
    // Of the streaming thread only.
    double m_peak[2] = {0, 0};
    uint64_t m_frames = 0;
};

} // namespace ambrel
