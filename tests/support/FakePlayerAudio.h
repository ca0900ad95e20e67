#pragma once
// The audio library as the player window uses it (services/player/FrmPlayAudio), scripted.
#include "TestClock.h"

#include "services/player/FrmPlayAudio.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace halvista::test {

// Player 0 of the library, reduced to what the window can observe: a file is known by
// its length; position runs with the clock while playing and reads the length at the end.
class FakePlayerAudio final : public FrmPlayAudio
{
public:
    // The clock is held by reference and must outlive this object.
    explicit FakePlayerAudio(const TestClock& clock) : m_clock(clock) {}

    QMap<QString, int> files; // path -> length in ms
    int openResult = 0;       // forced result for every open when not 0
    bool reportsEnd = true;   // false: a file played out never reads as ended
    QByteArray deviceList = "系统默认输出\r\n(1) Card\r\n";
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
        m_named[i] = p;
        // Naming a file for player 0 does not disturb what is loaded. The name takes effect at the
        // next Open(0).
        if (i == 0)
            m_pending = p;
        return Log(QStringLiteral("SetFileName(%1,%2)").arg(i).arg(p), 0);
    }
    int Open(int i) override
    {
        const QString entry = QStringLiteral("Open(%1)").arg(i);
        // A forced result is returned before any state changes, so the file loaded earlier keeps
        // its length and position.
        if (openResult != 0)
            return Log(entry, openResult);
        // Other players open successfully whatever their file name is.
        if (i != 0)
            return Log(entry, 0);
        if (!files.contains(m_pending))
            return Log(entry, -103); // the file opened before stays loaded
        m_length = files.value(m_pending);
        m_base = 0;
        m_playing = false;
        return Log(entry, 0);
    }
    int Close(int i) override
    {
        if (i == 0) {
            m_length = 0;
            m_base = 0;
            m_playing = false;
        }
        return Log(QStringLiteral("Close(%1)").arg(i), 0);
    }
    int Play(int i) override
    {
        // With nothing loaded the call is logged but playback does not start. m_base is left
        // alone, so playing after a pause goes on from the paused position.
        if (i == 0 && m_length > 0) {
            m_start = m_clock.tickMs();
            m_playing = true;
        }
        return Log(QStringLiteral("Play(%1)").arg(i), 0);
    }
    int Pause(int i) override
    {
        if (i == 0 && m_playing) {
            // The position must be taken before m_playing is cleared, because Position() counts
            // elapsed time only while playing.
            m_base = Position();
            m_playing = false;
        }
        return Log(QStringLiteral("Pause(%1)").arg(i), 0);
    }
    int Stop(int i) override
    {
        if (i == 0) {
            // Stopping keeps the position reached and does not rewind to 0.
            m_base = Position();
            m_playing = false;
        }
        return Log(QStringLiteral("Stop(%1)").arg(i), 0);
    }
    int GetStates(int i) override
    {
        int state = 0; // nothing open
        // 1 means loaded but not playing, 2 means playing. With reportsEnd false, a file that has
        // reached its length goes on reading as 2. A loaded file of length 0 reads as nothing
        // open.
        if (i == 0 && m_length > 0)
            state = !m_playing ? 1 : (reportsEnd && Position() >= m_length ? kEnded : 2);
        return Log(QStringLiteral("GetStates(%1)").arg(i), state);
    }
    int SetVolume(int i, int v) override { return Log(QStringLiteral("SetVolume(%1,%2)").arg(i).arg(v), 0); }
    int GetFileDuration(int i) override
    {
        // Player 0 answers for the file it has open. Others look up the name they were given, with
        // 0 for an unknown path, even without an Open.
        return Log(QStringLiteral("GetFileDuration(%1)").arg(i), i == 0 ? m_length : files.value(m_named.value(i)));
    }
    int GetPosition(int i) override { return Log(QStringLiteral("GetPosition(%1)").arg(i), i == 0 ? Position() : 0); }
    int SetPosition(int i, int ms) override
    {
        if (i == 0) {
            // Base and start tick are set together, so a seek works during playback and at rest.
            // With a length of 5000, seeking to 4000 while playing reads 4500 after 500 ms, and a
            // seek past the end is cut to 5000.
            m_base = std::min(ms, m_length);
            m_start = m_clock.tickMs();
        }
        return Log(QStringLiteral("SetPosition(%1,%2)").arg(i).arg(ms), 0);
    }

    int GetVU(int i, int c) override { return Log(QStringLiteral("GetVU(%1,%2)").arg(i).arg(c), 0); }

    // Stays true after the file has run to its end, until a pause, stop, close or new open clears
    // it.
    bool Playing() const { return m_playing; }
    // Calls other than the position and state reads, which a following timer repeats every tick.
    QStringList CommandsSince(qsizetype from) const
    {
        // `from` is the size of `calls` noted earlier, so the result covers just the calls made
        // after that moment.
        QStringList out;
        for (qsizetype k = from; k < calls.size(); ++k)
            if (!calls[k].startsWith(u"GetPosition") && !calls[k].startsWith(u"GetStates"))
                out << calls[k];
        return out;
    }

private:
    int Log(const QString& entry, int result)
    {
        // The entry is added for failed calls too, and the result is handed back so that a method
        // can log and return in one step.
        calls << entry;
        return result;
    }
    int Position() const
    {
        if (!m_playing)
            return m_base;
        // The unsigned subtraction survives a wrap of the tick counter: a start 10 ticks before
        // the wrap and a reading of 5 give 15 ms. The cap holds the position at the length once
        // the file has played out.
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

// The audio library as a length measurement sees it: files known by their length in ms.
class LengthAudio final : public FrmPlayAudio
{
public:
    int Init(int) override { return 6; }
    int Free() override { return 0; }
    int RegistryFilter(const QString&) override { return 0; }
    QByteArray GetDeviceList() override { return {}; }
    int SelectDevice(int, int) override { return 0; }
    int SetFileName(int, const QString& path) override
    {
        m_named = path;
        return 0;
    }
    int Open(int) override
    {
        // Noted before the lookup, so a path with no known length is recorded as well.
        measured << m_named;
        // An unknown path sets the length to 0, so a failed open does not leave the previous
        // file's length behind.
        m_open = lengths.value(m_named, 0);
        return lengths.contains(m_named) ? 0 : -103;
    }
    int Close(int) override
    {
        m_open = 0;
        return 0;
    }
    int Play(int) override { return 0; }
    int Pause(int) override { return 0; }
    int Stop(int) override { return 0; }
    int GetStates(int) override { return m_open > 0 ? 1 : 0; }
    int SetVolume(int, int) override { return 0; }
    int GetFileDuration(int) override { return m_open; }
    int GetPosition(int) override { return 0; }
    int SetPosition(int, int) override { return 0; }
    int GetVU(int, int) override { return 0; }

    QMap<QString, int> lengths;
    QStringList measured;

private:
    QString m_named;
    // Holds the length of the open file in ms rather than a flag. 0 means nothing is open.
    int m_open = 0;
};

} // namespace halvista::test
