#pragma once

#include "ControllerSimProcess.h"
#include "SinkMonitor.h"

#include "services/StateImage.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <vector>

namespace halvista::e2e {

// CLOCK_MONOTONIC in milliseconds: the clock of the simulator's log and of the sink monitor.
using controllersim::MonotonicMs;
// The name the end-to-end cases have called it by.
inline constexpr auto MonoMs = &controllersim::MonotonicMs;

// A row of the schedule as a test lays it; times are seconds after the rig's base second.
struct RowPlan
{
    int start = 0;
    int end = -1;       // a row with an end time when >= 0
    QString kind = "0"; // "0" single track, "1" common, "2" general programme
    QString prog;       // the programme's section
    QString track;      // the single track's path
    int playSecs = 0;
    std::set<int> terminals; // 1-based terminals the row switches on
    QString groups;          // the zone list, e.g. ",0,"
    QString name = "row";
    QString wholeTrack = "1"; // "0": played for playSecs only
};

// The controller frame that a packed set of terminals gives, built by the controller's own rule:
// active low, terminal t at bit (t-1)%8 of byte (t-1)/8, the source byte with main power on and
// the three sources off. The all-off frame is the console's AllOffFrame (services/StateImage.h),
// whose bytes services_ControllerLink holds to the controller's.
QByteArray StateFrame(const std::set<int>& terminals);
using halvista::AllOffFrame;
// The recording of the sink the console plays on.
using halvista::test::SinkMonitor;
// An insert's frame over the state of `terminals`: external device 6 on as well.
QByteArray InsertFrame(const std::set<int>& terminals);

// A frame the simulator received.
struct SeenFrame
{
    double monoMs;
    QByteArray bytes;
};

// A temporary program folder holding the built console and audio library, its data files, a
// schedule table and generated audio; the simulated controller published as COM1; the console
// run offscreen on the private sound server.
class OnAirRig
{
public:
    explicit OnAirRig(int leadSeconds);
    ~OnAirRig();

    QString app() const { return m_dir.path(); }
    bool valid() const { return m_dir.isValid(); }

    // A console data file: GBK bytes, CR LF line ends.
    void writeData(const QString& relativePath, const QString& text) const;
    void writeBytes(const QString& relativePath, const QByteArray& bytes) const;
    // A stereo WAV tone under audio/; returns its path.
    QString tone(const QString& name, double seconds, double hz) const;

    // The base second: `secondsAhead` whole seconds from now; or, for a console on a faked
    // clock, the console's time that falls at a given monotonic time.
    void setBase(int secondsAhead);
    void setBase(const QDateTime& consoleBase, double monoAtBase);
    QDateTime base() const { return m_base; }
    // The monotonic time at which the console's clock reads base + seconds.
    double monoAt(double secondsAfterBase) const { return m_monoBase + secondsAfterBase * 1000.0; }

    // A row's text: times from the base second.
    QString rowText(const RowPlan& row) const;
    // The day file of the current table for one weekday (0 Sunday) with these rows.
    void layDay(int weekday, const QStringList& rowTexts) const;
    static int weekdayOf(const QDate& date) { return date.dayOfWeek() % 7; }

    bool startController(const QStringList& extraArgs = {});
    // Runs the console; extra environment entries "VAR=value".
    bool startConsole(const QStringList& extraEnv = {});
    QProcess& console() { return m_console; }
    double consoleStartedMs() const { return m_consoleStartedMs; }
    QString consoleOutput() const;
    ControllerSimProcess& controller() { return *m_sim; }

    std::vector<SeenFrame> frames() const;
    std::vector<controllersim::SimLogEntry> log() const;
    // Waits (without an event loop) until the monotonic clock passes `monoMs`.
    static void sleepUntil(double monoMs);

    // What the frames were, for failure messages.
    QString describeFrames() const;

private:
    void layBase(int leadSeconds) const;

    QTemporaryDir m_dir;
    QDateTime m_base;
    double m_monoBase = 0;
    std::unique_ptr<ControllerSimProcess> m_sim;
    QProcess m_console;
    double m_consoleStartedMs = 0;
};

} // namespace halvista::e2e
