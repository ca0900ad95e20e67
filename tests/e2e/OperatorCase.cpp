/*
 * Turns clicks and row starts into time windows for expected frames, and checks sound by searching
 * the sink monitor's recording. SetUp starts the monitor before a test makes its console with Rig.
 * The tone checks return a monotonic time or -1, and the checks for later list items take that as
 * `previous`, returning at once on -1 so that one missing sound is not reported again.
 */
#include "OperatorCase.h"

#include "ScriptedFileChooser.h"

#include <cmath>
#include <cstdlib>

namespace halvista::e2e {

ExpectedFrame OnClick(const OnAirRig& rig, const QString& what, const QByteArray& bytes, double clickMs)
{
    // A click 3.5 s after the base gives the window 3.45 to 5.0.
    const double s = (clickMs - rig.monoAt(0)) / 1000.0;
    return {what, bytes, s - 0.05, s + kClickSlack};
}

ExpectedFrame Closing(const QString& what, const QByteArray& bytes, double s, int items, double secs)
{
    // Each item may run up to a second over its length, plus 1.5 s at the end: one 2 s item from
    // 22 closes between 24 and 26.5.
    return {what, bytes, s + items * secs, s + items * (secs + 1.0) + 1.5};
}

QByteArray WithDevices(QByteArray frame, std::initializer_list<int> devices)
{
    // Device 9 is bit 0 of byte 34. Only 1 to 16 fit, as byte 35 holds the sources.
    for (int d : devices)
        frame[33 + (d - 1) / 8] = char(quint8(frame[33 + (d - 1) / 8]) & ~(1u << ((d - 1) % 8)));
    return frame;
}

void ClickAndPickFile(QAbstractButton* button, const QString& path)
{
    // The answer must be queued before the click, whose handler asks for it.
    test::ScriptedFileChooser chooser;
    chooser.files.append(path);
    ConsoleRig::click(button);
    EXPECT_EQ(chooser.requests.size(), 1) << "the file dialog was not asked for once";
}

void OperatorCase::SetUp()
{
    if (std::getenv("PULSE_SERVER") == nullptr) {
        if (InCi())
            FAIL() << "the private sound server is not running (PULSE_SERVER with sink halvista_a)";
        GTEST_SKIP() << "no private sound server; run the test command";
    }
    m_monitor = std::make_unique<SinkMonitor>(QStringLiteral("halvista_a.monitor"));
    ASSERT_TRUE(m_monitor->waitRunning(5000)) << "the default sink's monitor delivers nothing";
}

ConsoleRig& OperatorCase::Rig(int leadSeconds)
{
    // A second call destroys the earlier console, ending references to it.
    m_rig = std::make_unique<ConsoleRig>(leadSeconds);
    return *m_rig;
}

double OperatorCase::ExpectToneBetween(const QString& what, double fromMs, double toMs, double hz) const
{
    const double onset = m_monitor->firstSoundMs(fromMs, toMs, kLoud);
    // The message searches 8 s further, to tell late sound from none.
    EXPECT_GE(onset, 0) << qPrintable(what) << ": no sound; the first sound came "
                        << (m_monitor->firstSoundMs(fromMs, toMs + 8000, kLoud) - fromMs) / 1000
                        << " s after the window opened";
    if (onset < 0)
        return -1;
    // Measured from 150 ms after the onset, past the tone's fade-in.
    EXPECT_NEAR(m_monitor->frequency(onset + 150, onset + 650), hz, hz * 0.05) << qPrintable(what);
    return onset;
}

double OperatorCase::ExpectTone(const OnAirRig& rig, const QString& what, double s, double hz) const
{
    // The search opens a second early so that a premature start is caught; that second must
    // otherwise be silent.
    const double onset = ExpectToneBetween(what, rig.monoAt(s - 1), rig.monoAt(s + kSoundSlack), hz);
    if (onset >= 0) {
        EXPECT_GE(onset, rig.monoAt(s)) << qPrintable(what) << ": sound before its start second";
    }
    return onset;
}

double OperatorCase::ExpectNextTone(const QString& what, double previous, double hz) const
{
    if (previous < 0)
        return -1;
    // The item before has to fall quiet between 0.5 and 10 s after its onset.
    const double stop = m_monitor->firstQuietMs(previous + 500, previous + 10000, kQuiet);
    EXPECT_GE(stop, 0) << qPrintable(what) << ": the item before never stopped";
    if (stop < 0)
        return -1;
    const double onset = m_monitor->firstSoundMs(stop, stop + 4000, kLoud);
    EXPECT_GE(onset, 0) << qPrintable(what) << ": no sound after the item before";
    if (onset < 0)
        return -1;
    EXPECT_NEAR(m_monitor->frequency(onset + 150, onset + 650), hz, hz * 0.05) << qPrintable(what);
    return onset;
}

double OperatorCase::FindTone(double fromMs, double toMs, double hz) const
{
    // Overlapping windows step by 100 ms, so the result is a window's start, not the exact onset.
    // A range under 300 ms yields -1.
    for (double at = fromMs; at + 300 <= toMs; at += 100) {
        if (m_monitor->levelDb(at, at + 300) > kLoud && std::abs(m_monitor->frequency(at, at + 300) - hz) < hz * 0.03)
            return at;
    }
    return -1;
}

double OperatorCase::ExpectLaterTone(const QString& what, double previous, double withinMs, double hz) const
{
    if (previous < 0)
        return -1;
    // Does not wait for silence, so hz must differ from the earlier item's.
    const double at = FindTone(previous + 300, previous + withinMs, hz);
    EXPECT_GE(at, 0) << qPrintable(what) << ": no " << hz << " Hz within " << withinMs << " ms";
    return at;
}

void OperatorCase::ExpectQuiet(const QString& what, double fromMs, double toMs) const
{
    EXPECT_LT(m_monitor->levelDb(fromMs, toMs), kQuiet) << qPrintable(what);
}

} // namespace halvista::e2e
