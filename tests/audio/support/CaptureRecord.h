#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace ambrel::test {

// What reached one test device since the last Reset, measured per channel.
class CaptureRecord
{
public:
    void Reset();
    void Add(const float* samples, std::size_t frames, int64_t ptsNs);

    uint64_t Frames() const;
    double RmsDb(int channel) const; // -200 when silent or nothing arrived
    double Peak(int channel) const;
    int64_t FirstPtsMs() const; // -1 when nothing arrived
    // When the first frames since Reset arrived, by the steady clock.
    std::optional<std::chrono::steady_clock::time_point> FirstArrival() const;

private:
    mutable std::mutex m_mutex;
    uint64_t m_frames = 0;
    double m_sumSquares[2] = {0, 0};
    double m_peak[2] = {0, 0};
    int64_t m_firstPts = -1;
    std::optional<std::chrono::steady_clock::time_point> m_firstArrival;
};

} // namespace ambrel::test
