#pragma once

#include <QString>

#include <mutex>
#include <vector>

typedef struct _GstElement GstElement;

namespace halvista::e2e {

// Records what a sound-server source (a null sink's monitor) delivers, each buffer at the
// monotonic time it was captured, so that audio can be set against the controller's log.
class SinkMonitor
{
public:
    explicit SinkMonitor(const QString& source);
    ~SinkMonitor();
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    // True once the stream delivers (silence included).
    bool waitRunning(int timeoutMs);

    // RMS in dB full scale of the left channel over the samples captured in [fromMs, toMs);
    // -200 when nothing arrived there.
    double levelDb(double fromMs, double toMs) const;
    // The frequency in Hz by zero crossings over the same window; 0 for silence.
    double frequency(double fromMs, double toMs) const;
    // The first time in [fromMs, toMs) of a 50 ms stretch louder than `db`; -1 when none.
    double firstSoundMs(double fromMs, double toMs, double db = -40) const;
    // The first time in [fromMs, toMs) from which it stays quieter than `db` for kQuietHoldMs;
    // -1 when none. A stream that misses a beat on a busy machine is not a stop.
    double firstQuietMs(double fromMs, double toMs, double db = -60) const;
    static constexpr double kQuietHoldMs = 150;

    void add(double capturedMs, const float* interleaved, std::size_t frames);

private:
    struct Chunk
    {
        double capturedMs;
        std::vector<float> left;
    };
    std::vector<float> window(double fromMs, double toMs) const;

    GstElement* m_pipeline = nullptr;
    mutable std::mutex m_mutex;
    std::vector<Chunk> m_chunks;
};

} // namespace halvista::e2e
