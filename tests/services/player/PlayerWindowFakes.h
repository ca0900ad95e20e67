/*
 * Replaces the audio library, the link, the drivers and the shared console values behind the
 * player window, so that tests can run it and read back what it did. The window's calls change a
 * little state and are logged in order, and tests compare those logs. Time comes from a TestClock,
 * so a position moves when the test advances the clock. The audio and link fakes hold the clock by
 * reference and SharedBacking hands out pointers to itself, so these objects must outlive whatever
 * uses them.
 */
#pragma once

#include "services/Clock.h"

#include "TestClock.h"
#include "services/player/PlayerWindowAudio.h"
#include "services/player/PlayerWindowDrivers.h"
#include "services/player/PlayerWindowLink.h"
#include "services/player/PlayerWindowShared.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace halvista::test {

// Player 0 of the library, reduced to what the window can observe: a file is known by
// its length; position runs with the clock while playing and reads the length at the end.
class FakePlayerAudio final : public PlayerWindowAudio
{
public:
    explicit FakePlayerAudio(const TestClock& clock) : m_clock(clock) {}

    QMap<QString, int> files; // path -> length in ms
    int openResult = 0;       // forced result for every open when not 0
    QByteArray deviceList = "系统默认输出\r\n(1) Card\r\n";
    // One entry per library call in call order, reads included, so the last entry may be a
    // GetPosition when a tick has just run.
    QStringList calls;

    int Init(int n) override { return Log(QStringLiteral("Init(%1)").arg(n), 6); }
    int Free() override { return Log(QStringLiteral("Free()"), 0); }
    int RegistryFilter(const QString& folder) override
    {
        return Log(QStringLiteral("RegistryFilter(%1)").arg(folder), 0);
    }
    QByteArray GetDeviceList() override
    {
        Log(QStringLiteral("GetDeviceList()"), 0);
        return deviceList;
    }
    int SelectDevice(int i, int d) override { return Log(QStringLiteral("SelectDevice(%1,%2)").arg(i).arg(d), 0); }
    int SetFileName(int i, const QString& p) override
    {
        // Naming a file doesn't load it. Player 0 keeps its old length and position until Open
        // succeeds, while the other players are looked up by this name for their duration.
        m_named[i] = p;
        if (i == 0)
            m_pending = p;
        return Log(QStringLiteral("SetFileName(%1,%2)").arg(i).arg(p), 0);
    }
    int Open(int i) override
    {
        const QString entry = QStringLiteral("Open(%1)").arg(i);
        // A forced result returns before the state changes, so player 0 keeps what it had loaded.
        if (openResult != 0)
            return Log(entry, openResult);
        if (i != 0)
            return Log(entry, 0);
        if (!files.contains(m_pending))
            return Log(entry, -103); // the file opened before stays loaded
        // A successful open rewinds and stops; the position stays 0 until Play.
        m_length = files.value(m_pending);
        m_base = 0;
        m_playing = false;
        return Log(entry, 0);
    }
    int Close(int i) override
    {
        if (i == 0) {
            // The pending name survives, so a later Open can load the same file without another
            // SetFileName.
            m_length = 0;
            m_base = 0;
            m_playing = false;
        }
        return Log(QStringLiteral("Close(%1)").arg(i), 0);
    }
    int Play(int i) override
    {
        // With nothing loaded the call is logged and returns 0, but Playing() stays false.
        // Otherwise playing goes on from m_base: stopped at 2330 ms, it reads 3330 ms one second
        // after Play.
        if (i == 0 && m_length > 0) {
            m_start = m_clock.tickMs();
            m_playing = true;
        }
        return Log(QStringLiteral("Play(%1)").arg(i), 0);
    }
    int Pause(int i) override { return Log(QStringLiteral("Pause(%1)").arg(i), 0); }
    int Stop(int i) override
    {
        if (i == 0) {
            // The position has to be taken while m_playing is still true; afterwards Position()
            // would return the old m_base and the time played would be lost.
            m_base = Position();
            m_playing = false;
        }
        return Log(QStringLiteral("Stop(%1)").arg(i), 0);
    }
    int SetVolume(int i, int v) override { return Log(QStringLiteral("SetVolume(%1,%2)").arg(i).arg(v), 0); }
    int GetFileDuration(int i) override
    {
        // Player 0 reports the loaded file, 0 when none is. The others report the file last named,
        // even before Open, and 0 for an unknown path.
        return Log(QStringLiteral("GetFileDuration(%1)").arg(i), i == 0 ? m_length : files.value(m_named.value(i)));
    }
    int GetPosition(int i) override { return Log(QStringLiteral("GetPosition(%1)").arg(i), i == 0 ? Position() : 0); }
    int SetPosition(int i, int ms) override
    {
        if (i == 0) {
            // A seek past the end lands on the length. The start tick is renewed with the base, or
            // the time played before the seek would be added to the new position.
            m_base = std::min(ms, m_length);
            m_start = m_clock.tickMs();
        }
        return Log(QStringLiteral("SetPosition(%1,%2)").arg(i).arg(ms), 0);
    }

    int GetVU(int i, int c) override { return Log(QStringLiteral("GetVU(%1,%2)").arg(i).arg(c), 0); }

    // Reaching the end doesn't clear this: the position rests at the length and the player counts
    // as playing until Stop, Close or a new Open.
    bool Playing() const { return m_playing; }
    // Calls other than the position reads, which a following timer repeats every tick.
    QStringList CommandsSince(qsizetype from) const
    {
        QStringList out;
        for (qsizetype k = from; k < calls.size(); ++k)
            if (!calls[k].startsWith(u"GetPosition"))
                out << calls[k];
        return out;
    }

private:
    int Log(const QString& entry, int result)
    {
        calls << entry;
        return result;
    }
    int Position() const
    {
        if (!m_playing)
            return m_base;
        // Started from 0 at tick 1000 and read at tick 3330, this gives 2330, or 2000 for a file
        // of 2000 ms.
        return std::min<int>(m_length, m_base + static_cast<int>(m_clock.tickMs() - m_start));
    }

    const TestClock& m_clock;
    QString m_pending;
    QMap<int, QString> m_named;
    int m_length = 0;
    int m_base = 0;
    std::uint32_t m_start = 0;
    bool m_playing = false;
};

// The link: keeps the state image and records every frame with the clock's time.
class FakePlayerLink final : public PlayerWindowLink
{
public:
    struct Frame
    {
        QDateTime at;
        std::array<std::uint8_t, 35> image;
    };

    explicit FakePlayerLink(const TestClock& clock) : m_clock(clock) { image.fill(0xFF); }

    // at() throws for an index outside 0 to 34; a negative one turns into a huge unsigned number
    // and throws too.
    std::uint8_t ImageByte(int k) const override { return image.at(static_cast<std::size_t>(k)); }
    void SetImageByte(int k, std::uint8_t v) override { image.at(static_cast<std::size_t>(k)) = v; }
    // The image is copied into the frame, so later SetImageByte calls leave recorded frames
    // unchanged.
    void SendImage() override { frames.push_back({m_clock.now(), image}); }

    std::array<std::uint8_t, 35> image{};
    std::vector<Frame> frames;

private:
    const TestClock& m_clock;
};

class FakePlayerDrivers final : public PlayerWindowDrivers
{
public:
    void Resume(Driver driver) override { resumed.push_back(driver); }
    std::vector<Driver> resumed;
};

// Backing variables for the shared values, at the start values of a fresh console.
struct SharedBacking
{
    std::int16_t playFrom = 1;
    std::int16_t schedIndex = 0;
    std::int16_t queueIndex = 0;
    bool insertOn = false;
    float insertStart = 0;
    std::int32_t playLimit = 0;

    // The first three pointers have the same type, so a changed order here would still compile and
    // mix up the values.
    PlayerWindowShared View() { return {&playFrom, &schedIndex, &queueIndex, &insertOn, &insertStart, &playLimit}; }
};

} // namespace halvista::test
