#pragma once

// What the operator cases share: the frames and tones they expect, and a fixture holding the
// whole console and the default sink's monitor.
#include "ConsoleRig.h"
#include "FrameChecks.h"
#include "SinkMonitor.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace halvista::e2e {

// From a start (or a click) to sound at the sink: the driver's 500 ms, opening and the server.
constexpr double kSoundSlack = 2.5;
// A frame sent by an operator's click: the serial wait and a busy machine.
constexpr double kClickSlack = 1.5;
constexpr double kLoud = -30;
constexpr double kQuiet = -60;

// A frame that an operator's click at monotonic time `clickMs` sends.
ExpectedFrame OnClick(const OnAirRig& rig, const QString& what, const QByteArray& bytes, double clickMs);
// The frame that closes a list of `items` items of `secs` seconds started at second s.
ExpectedFrame Closing(const QString& what, const QByteArray& bytes, double s, int items, double secs);

// A state frame with external devices (1-based) on as well.
QByteArray WithDevices(QByteArray frame, std::initializer_list<int> devices);

// The operator clicks `button`, whose handler asks for a file, and picks `path`. The file dialog
// is the desktop's: its answer comes through the console's file-chooser port.
void ClickAndPickFile(QAbstractButton* button, const QString& path);

// The whole console (made by Rig) and the default sink's monitor; without the private sound
// server the case fails in CI and is skipped elsewhere.
class OperatorCase : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override { m_rig.reset(); }

    ConsoleRig& Rig(int leadSeconds = ConsoleRig::kDemoLeadSeconds);

    // Sound beginning in [fromMs, toMs) carrying hz; returns its onset, -1 when none.
    double ExpectToneBetween(const QString& what, double fromMs, double toMs, double hz) const;
    // Sound from a row's start second s: not before it, soon after it, carrying hz.
    double ExpectTone(const OnAirRig& rig, const QString& what, double s, double hz) const;
    // The next item of a list whose sound began at `previous` carries hz once that sound stops.
    double ExpectNextTone(const QString& what, double previous, double hz) const;
    // The first loud 300 ms stretch in [fromMs, toMs) carrying hz; -1 when none. A scan, not
    // the first quiet moment, which a dropout of a busy sound server would fake.
    double FindTone(double fromMs, double toMs, double hz) const;
    // A later item of a list whose sound began at `previous` is heard within `withinMs`.
    double ExpectLaterTone(const QString& what, double previous, double withinMs, double hz) const;
    void ExpectQuiet(const QString& what, double fromMs, double toMs) const;

    std::unique_ptr<SinkMonitor> m_monitor;
    std::unique_ptr<ConsoleRig> m_rig;
};

} // namespace halvista::e2e
