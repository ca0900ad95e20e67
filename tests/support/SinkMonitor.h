#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

typedef struct _GstElement GstElement;

namespace halvista::test {

// Records what a sound-server source (a null sink's monitor) delivers, each buffer at the
// monotonic time it was captured (controllersim::MonotonicMs, the clock of the simulator's log),
// so that audio can be set against the controller's log or a stretch of a test's own time.
// Channel 0 is the left, 1 the right.
class SinkMonitor
{
public:
    explicit SinkMonitor(const std::string& source);
    // A QString source as well, without tying this header to Qt.
    template <typename Text, typename = decltype(std::declval<const Text&>().toStdString())>
    explicit SinkMonitor(const Text& source) : SinkMonitor(source.toStdString())
    {
    }
    ~SinkMonitor();
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    // The recording started (the source exists and the stream was set playing).
    bool started() const { return m_started; }
    // True once the stream delivered (silence included).
    bool delivering() const;
    bool waitRunning(int timeoutMs);

    // The frames captured in [fromMs, toMs).
    std::size_t frames(double fromMs, double toMs) const;
    // RMS in dB full scale of a channel over the samples captured in [fromMs, toMs);
    // -200 when nothing was captured there.
    double levelDb(double fromMs, double toMs, int channel = 0) const;
    // The largest magnitude of a channel over the same window; 0 when nothing was captured.
    double peak(double fromMs, double toMs, int channel = 0) const;
    // The frequency in Hz of the left channel by zero crossings over the loud parts of the same
    // window; 0 for silence.
    double frequency(double fromMs, double toMs) const;
    // The first time in [fromMs, toMs) of a 50 ms stretch louder than `db`; -1 when none.
    double firstSoundMs(double fromMs, double toMs, double db = -40) const;
    // The first time in [fromMs, toMs) from which it stays quieter than `db` for kQuietHoldMs;
    // -1 when none. A stream that misses a beat on a busy machine is not a stop.
    double firstQuietMs(double fromMs, double toMs, double db = -60) const;
    static constexpr double kQuietHoldMs = 150;
    // The capture time of the first (last) sample in [fromMs, toMs) whose magnitude on the left
    // reaches `level`, to the sample; -1 when none.
    double firstLoudSampleMs(double fromMs, double toMs, double level) const;
    double lastLoudSampleMs(double fromMs, double toMs, double level) const;
    static constexpr double kRate = 44100;

    void add(double capturedMs, const float* interleaved, std::size_t frames);

private:
    struct Chunk
    {
        double capturedMs;
        std::vector<float> channel[2];
    };
    std::vector<float> window(double fromMs, double toMs, int channel = 0) const;

    GstElement* m_pipeline = nullptr;
    bool m_started = false;
    mutable std::mutex m_mutex;
    std::vector<Chunk> m_chunks;
};

} // namespace halvista::test
