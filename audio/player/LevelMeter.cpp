/*
 * Measures stereo peaks with a probe on an element's sink pad. OnData takes the sample format and
 * rate from the caps event and passes each following buffer to Measure, which collects peaks until
 * a window is full; Publish then stores them as 16-bit levels and starts the next window. Readers
 * load only the atomic levels, while the running peaks and frame count stay with the streaming
 * thread, so no lock is needed.
 */
#include "player/LevelMeter.h"

#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>

namespace ambrel {

namespace {

constexpr uint32_t kWindowsPerSecond = 20; // 50 ms

// Owned by the pad probe and freed through FreeProbe. Its shared pointer keeps the meter alive
// while the probe is installed, and the format stays None until caps arrive.
struct Probe
{
    std::shared_ptr<LevelMeter> meter;
    LevelMeter::Format format = LevelMeter::Format::None;
    uint32_t rate = 0;
};

LevelMeter::Format FormatOf(const GstAudioInfo& info)
{
    // Peaks reads samples in left and right pairs, so any other layout or channel count is left
    // unmeasured.
    if (GST_AUDIO_INFO_CHANNELS(&info) != 2 || GST_AUDIO_INFO_LAYOUT(&info) != GST_AUDIO_LAYOUT_INTERLEAVED)
        return LevelMeter::Format::None;
    switch (GST_AUDIO_INFO_FORMAT(&info)) {
    case GST_AUDIO_FORMAT_S16LE:
        return LevelMeter::Format::S16;
    case GST_AUDIO_FORMAT_S32LE:
        return LevelMeter::Format::S32;
    case GST_AUDIO_FORMAT_F32LE:
        return LevelMeter::Format::F32;
    case GST_AUDIO_FORMAT_F64LE:
        return LevelMeter::Format::F64;
    default:
        return LevelMeter::Format::None;
    }
}

GstPadProbeReturn OnData(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* probe = static_cast<Probe*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
            GstCaps* caps = nullptr;
            // The caps are only borrowed from the event, so they are not released here.
            gst_event_parse_caps(event, &caps);
            GstAudioInfo audio;
            const bool known = caps && gst_audio_info_from_caps(&audio, caps);
            probe->format = known ? FormatOf(audio) : LevelMeter::Format::None;
            probe->rate = known ? static_cast<uint32_t>(GST_AUDIO_INFO_RATE(&audio)) : 0;
        }
        return GST_PAD_PROBE_OK;
    }
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    // Buffers that cannot be measured still pass on: the probe returns OK on every path and leaves
    // the stream unchanged.
    if (!buffer || probe->format == LevelMeter::Format::None || probe->rate == 0)
        return GST_PAD_PROBE_OK;
    GstMapInfo map;
    if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        probe->meter->Measure(probe->format, probe->rate, map.data, map.size);
        gst_buffer_unmap(buffer, &map);
    }
    return GST_PAD_PROBE_OK;
}

void FreeProbe(gpointer data)
{
    delete static_cast<Probe*>(data);
}

template <typename T>
void Peaks(const void* data, std::size_t frames, double scale, double peak[2])
{
    const T* s = static_cast<const T*>(data);
    double p0 = 0, p1 = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // Converted to double before fabs, because the magnitude of the lowest S32 sample,
        // 2147483648, does not fit in int32_t.
        p0 = std::max(p0, std::fabs(static_cast<double>(s[2 * i])));
        p1 = std::max(p1, std::fabs(static_cast<double>(s[2 * i + 1])));
    }
    // Merged with the earlier peak, since a window can span several buffers.
    peak[0] = std::max(peak[0], p0 * scale);
    peak[1] = std::max(peak[1], p1 * scale);
}

} // namespace

std::shared_ptr<LevelMeter> LevelMeter::Attach(GstElement* element)
{
    GstPad* pad = gst_element_get_static_pad(element, "sink");
    // An element without a static sink pad gets no meter, so callers have to expect null.
    if (!pad)
        return nullptr;
    auto meter = std::make_shared<LevelMeter>();
    gst_pad_add_probe(pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM), OnData,
                      new Probe{meter}, FreeProbe);
    gst_object_unref(pad);
    return meter;
}

const char* LevelMeter::Caps()
{
    return "audio/x-raw,channels=2,layout=interleaved,format={S16LE,F32LE,S32LE,F64LE}";
}

void LevelMeter::Measure(Format format, uint32_t rate, const void* data, std::size_t bytes)
{
    std::size_t frames = 0;
    switch (format) {
    case Format::S16:
        // A frame is one sample for each channel: 4096 bytes of S16 make 1024 frames, and an
        // incomplete frame at the end is ignored.
        frames = bytes / (2 * sizeof(int16_t));
        Peaks<int16_t>(data, frames, 1.0 / 32768.0, m_peak);
        break;
    case Format::S32:
        frames = bytes / (2 * sizeof(int32_t));
        Peaks<int32_t>(data, frames, 1.0 / 2147483648.0, m_peak);
        break;
    case Format::F32:
        frames = bytes / (2 * sizeof(float));
        Peaks<float>(data, frames, 1.0, m_peak);
        break;
    case Format::F64:
        frames = bytes / (2 * sizeof(double));
        Peaks<double>(data, frames, 1.0, m_peak);
        break;
    case Format::None:
        return;
    }
    m_frames += frames;
    // At 48000 Hz the window is 2400 frames. Buffers are not split, so with 1024 frames each the
    // third one publishes, at 3072.
    if (m_frames >= rate / kWindowsPerSecond)
        Publish();
}

void LevelMeter::Publish()
{
    for (int c = 0; c < 2; ++c) {
        // Float samples can go beyond full scale or be infinite: the first are clamped to 1.0, the
        // second read as 0. A peak of 0.5 is stored as 32768.
        const double linear = std::isfinite(m_peak[c]) ? std::clamp(m_peak[c], 0.0, 1.0) : 0.0;
        m_level[c].store(static_cast<uint16_t>(std::lround(linear * 65535.0)), std::memory_order_relaxed);
        m_peak[c] = 0;
    }
    m_frames = 0;
}

} // namespace ambrel
