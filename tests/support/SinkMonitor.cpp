/*
 * Records a sound-server source through a GStreamer pipeline and measures what was captured.
 * GStreamer's streaming thread appends chunks through the handoff signal while the test's thread
 * reads them, so m_chunks is shared under m_mutex. Level, peak and frequency work on a copy made
 * by window(); the searches for a single loud sample walk the chunks in place. Wait with
 * waitRunning() before timing anything, since a started pipeline may not have delivered yet.
 */
#include "SinkMonitor.h"

#include "SimLog.h"

#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace halvista::test {

using controllersim::MonotonicMs;

namespace {

void OnHandoff(GstElement* element, GstBuffer* buffer, GstPad*, gpointer data)
{
    // A buffer is placed at the time its first sample was captured: the pipeline runs on the
    // monotonic system clock, so base time plus timestamp reads in the simulator's clock. Arrival
    // times would bunch up on a busy machine and show gaps in sound that played without one.
    double capturedMs = MonotonicMs();
    // Both times are in nanoseconds: a base of 5,000,000,000 and a timestamp of 20,000,000 give
    // 5020 ms. When either is invalid, the arrival time taken above stands.
    const GstClockTime base = gst_element_get_base_time(element);
    if (GST_BUFFER_PTS_IS_VALID(buffer) && GST_CLOCK_TIME_IS_VALID(base))
        capturedMs = double(base + GST_BUFFER_PTS(buffer)) / 1e6;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    // A frame is two floats, 8 bytes, so 3528 bytes are 441 frames or 10 ms. add() copies the
    // samples, which lets the buffer be unmapped right after.
    static_cast<SinkMonitor*>(data)->add(capturedMs, reinterpret_cast<const float*>(map.data),
                                         map.size / (2 * sizeof(float)));
    gst_buffer_unmap(buffer, &map);
}

} // namespace

SinkMonitor::SinkMonitor(const std::string& source)
{
    // A pipeline that can't be built leaves m_pipeline null and m_started false; the measurements
    // then see an empty recording.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // The caps fix the layout that add() and the 44100 Hz arithmetic rely on. sync=false passes
    // buffers on as they come, and fakesink emits no handoff unless signal-handoffs is set.
    const std::string description = "pulsesrc device=" + source
                                    + " latency-time=10000 buffer-time=40000 ! audioconvert ! "
                                      "audio/x-raw,format=F32LE,channels=2,rate=44100,layout=interleaved ! "
                                      "fakesink name=out sync=false signal-handoffs=true";
    GError* error = nullptr;
    m_pipeline = gst_parse_launch(description.c_str(), &error);
    // The parser can return an element together with an error, so both are released; the null
    // pointer keeps the destructor off it.
    if (error) {
        g_error_free(error);
        if (m_pipeline)
            gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        return;
    }
    GstClock* clock = gst_system_clock_obtain();
    g_object_set(clock, "clock-type", GST_CLOCK_TYPE_MONOTONIC, nullptr);
    // Forces this clock on the pipeline, which could otherwise pick the one the audio source
    // provides, and the capture times would no longer compare with MonotonicMs().
    gst_pipeline_use_clock(GST_PIPELINE(m_pipeline), clock);
    gst_object_unref(clock);
    GstElement* out = gst_bin_get_by_name(GST_BIN(m_pipeline), "out");
    // Connected before the pipeline plays, so the first buffer is recorded too.
    g_signal_connect(out, "handoff", G_CALLBACK(OnHandoff), this);
    gst_object_unref(out);
    m_started = gst_element_set_state(m_pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

SinkMonitor::~SinkMonitor()
{
    if (m_pipeline) {
        // Going to NULL stops the streaming thread, so no handoff reaches this object while its
        // members are destroyed.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
}

bool SinkMonitor::delivering() const
{
    std::lock_guard lock(m_mutex);
    return !m_chunks.empty();
}

// Polls every 10 ms without running an event loop. A timeout of 0 returns false without looking.
bool SinkMonitor::waitRunning(int timeoutMs)
{
    const double until = MonotonicMs() + timeoutMs;
    while (MonotonicMs() < until) {
        if (delivering())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void SinkMonitor::add(double capturedMs, const float* interleaved, std::size_t frames)
{
    // The channels are split before the lock is taken, so a reader is held up only for the append.
    Chunk chunk{capturedMs, {}};
    for (int c = 0; c < 2; ++c) {
        chunk.channel[c].reserve(frames);
        for (std::size_t i = 0; i < frames; ++i)
            chunk.channel[c].push_back(interleaved[2 * i + std::size_t(c)]);
    }
    std::lock_guard lock(m_mutex);
    m_chunks.push_back(std::move(chunk));
}

// Takes chunks whole, by their start: for [1000, 1100) a 10 ms chunk at 995 is left out and one at
// 1095 is included to its end. It locks m_mutex, so a caller must not hold it.
std::vector<float> SinkMonitor::window(double fromMs, double toMs, int channel) const
{
    std::lock_guard lock(m_mutex);
    std::vector<float> samples;
    for (const Chunk& chunk : m_chunks) {
        if (chunk.capturedMs >= fromMs && chunk.capturedMs < toMs)
            samples.insert(samples.end(), chunk.channel[channel].begin(), chunk.channel[channel].end());
    }
    return samples;
}

std::size_t SinkMonitor::frames(double fromMs, double toMs) const
{
    return window(fromMs, toMs).size();
}

double SinkMonitor::levelDb(double fromMs, double toMs, int channel) const
{
    const std::vector<float> samples = window(fromMs, toMs, channel);
    if (samples.empty())
        return -200;
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    const double rms = std::sqrt(sum / double(samples.size()));
    // A sine peaking at 0.1 has an RMS of 0.0707 and reads about -23 dB. Digital silence gets the
    // floor value, as its logarithm would be minus infinity.
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

double SinkMonitor::peak(double fromMs, double toMs, int channel) const
{
    double peak = 0;
    for (float s : window(fromMs, toMs, channel))
        peak = std::max(peak, double(std::abs(s)));
    return peak;
}

double SinkMonitor::frequency(double fromMs, double toMs) const
{
    const std::vector<float> samples = window(fromMs, toMs);
    if (samples.size() < 2 || levelDb(fromMs, toMs) < -40)
        return 0;
    // The period is the median distance between rising zero crossings in the loud 10 ms blocks.
    // A stream that missed a beat on a busy machine leaves a silent stretch, or a short gap
    // inside a block; either makes one long period among many right ones, where a count of
    // crossings over the whole window would read a lower tone.
    constexpr std::size_t kBlock = 441;
    constexpr double kLoudBlock = 0.01 * 0.01; // mean square of -40 dB
    // The division drops an unfinished last block: 1000 samples make two blocks and the last 118
    // are ignored.
    std::vector<bool> loud(samples.size() / kBlock, false);
    for (std::size_t b = 0; b < loud.size(); ++b) {
        double sum = 0;
        for (std::size_t i = b * kBlock; i < (b + 1) * kBlock; ++i)
            sum += double(samples[i]) * samples[i];
        loud[b] = sum / kBlock >= kLoudBlock;
    }
    std::vector<double> periods;
    double lastRise = -1;
    for (std::size_t i = 1; i < loud.size() * kBlock; ++i) {
        if (!loud[i / kBlock]) {
            // Forgets the last crossing, so no period is measured across a quiet block.
            lastRise = -1;
            continue;
        }
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            // Where the line between the two samples crosses zero, to a fraction of a sample.
            const double rise = double(i - 1) + samples[i - 1] / double(samples[i - 1] - samples[i]);
            if (lastRise >= 0)
                periods.push_back(rise - lastRise);
            lastRise = rise;
        }
    }
    if (periods.empty())
        return 0;
    // Only the middle element needs its sorted place; of an even number of periods this is the
    // upper middle one.
    const auto middle = periods.begin() + std::ptrdiff_t(periods.size() / 2);
    std::nth_element(periods.begin(), middle, periods.end());
    // A period of 44.1 samples gives 1000 Hz.
    return 44100.0 / *middle;
}

// A window can pass when sound fills only its tail, so the result may lie up to about 50 ms before
// the onset.
double SinkMonitor::firstSoundMs(double fromMs, double toMs, double db) const
{
    for (double t = fromMs; t < toMs; t += 10) {
        if (levelDb(t, t + 50) > db)
            return t;
    }
    return -1;
}

// A stretch with nothing captured reads -200 dB and counts as quiet, so the range should lie
// within the recording.
double SinkMonitor::firstQuietMs(double fromMs, double toMs, double db) const
{
    for (double t = fromMs; t < toMs; t += 10) {
        if (levelDb(t, t + kQuietHoldMs) < db)
            return t;
    }
    return -1;
}

double SinkMonitor::firstLoudSampleMs(double fromMs, double toMs, double level) const
{
    std::lock_guard lock(m_mutex);
    for (const Chunk& chunk : m_chunks) {
        const std::vector<float>& left = chunk.channel[0];
        for (std::size_t i = 0; i < left.size(); ++i) {
            // Sample 441 of a chunk lies 10 ms after its start.
            const double at = chunk.capturedMs + double(i) * 1000.0 / kRate;
            if (at >= fromMs && at < toMs && std::abs(left[i]) >= level)
                return at;
        }
    }
    return -1;
}

double SinkMonitor::lastLoudSampleMs(double fromMs, double toMs, double level) const
{
    std::lock_guard lock(m_mutex);
    // There is no early return: each later match replaces the one before.
    double last = -1;
    for (const Chunk& chunk : m_chunks) {
        const std::vector<float>& left = chunk.channel[0];
        for (std::size_t i = 0; i < left.size(); ++i) {
            const double at = chunk.capturedMs + double(i) * 1000.0 / kRate;
            if (at >= fromMs && at < toMs && std::abs(left[i]) >= level)
                last = at;
        }
    }
    return last;
}

} // namespace halvista::test
