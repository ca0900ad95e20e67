/*
 * Measures the audio that reaches a test device as running totals, without storing samples. A
 * streaming thread can feed Add while the test reads levels and times, so each method takes the
 * same mutex. Reset starts a new measurement.
 */
#include "CaptureRecord.h"

#include <algorithm>
#include <cmath>

namespace ambrel::test {

void CaptureRecord::Reset()
{
    std::lock_guard lock(m_mutex);
    m_frames = 0;
    m_sumSquares[0] = m_sumSquares[1] = 0;
    m_peak[0] = m_peak[1] = 0;
    m_firstPts = -1;
    m_firstArrival.reset();
}

void CaptureRecord::Add(const float* samples, std::size_t frames, int64_t ptsNs)
{
    std::lock_guard lock(m_mutex);
    // Only the first non-empty buffer since Reset sets these; an empty one does not count as an
    // arrival.
    if (m_frames == 0 && frames > 0) {
        m_firstPts = ptsNs;
        m_firstArrival = std::chrono::steady_clock::now();
    }
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < 2; ++c) {
            const double s = samples[2 * i + static_cast<std::size_t>(c)];
            m_sumSquares[c] += s * s;
            m_peak[c] = std::max(m_peak[c], std::abs(s));
        }
    }
    m_frames += frames;
}

uint64_t CaptureRecord::Frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

double CaptureRecord::RmsDb(int channel) const
{
    std::lock_guard lock(m_mutex);
    if (m_frames == 0 || m_sumSquares[channel] <= 0)
        return -200;
    // The factor 10 works on the mean square without a root: a sine of amplitude 0.5 has mean
    // square 0.125, which gives about -9.03 dB.
    return 10.0 * std::log10(m_sumSquares[channel] / static_cast<double>(m_frames));
}

double CaptureRecord::Peak(int channel) const
{
    std::lock_guard lock(m_mutex);
    return m_peak[channel];
}

int64_t CaptureRecord::FirstPtsMs() const
{
    std::lock_guard lock(m_mutex);
    // Cut down to whole milliseconds: 1,999,999 ns gives 1.
    return m_firstPts < 0 ? -1 : m_firstPts / 1000000;
}

} // namespace ambrel::test

namespace ambrel::test {

std::optional<std::chrono::steady_clock::time_point> CaptureRecord::FirstArrival() const
{
    std::lock_guard lock(m_mutex);
    return m_firstArrival;
}

} // namespace ambrel::test
