#pragma once

// The frames a whole-console case expects at the simulated controller, each in its time.
#include "OnAirRig.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace halvista::e2e {

// A row's lead, start and end actions happen in the first tick that reads their second.
constexpr double kTickSlack = 1.2;

struct ExpectedFrame
{
    QString what;
    QByteArray bytes;
    double from; // seconds after the base
    double to;
};

// A lead or an end action at second s of the rows' base.
ExpectedFrame At(const QString& what, const QByteArray& bytes, double s);

// `seen` holds exactly these frames, in order, each within its time.
void ExpectFrames(const OnAirRig& rig, const std::vector<SeenFrame>& seen, const std::vector<ExpectedFrame>& expected);
// Exactly these frames from `fromMono` on.
void ExpectFrames(const OnAirRig& rig, double fromMono, const std::vector<ExpectedFrame>& expected);

// True when the test runs in CI, where a missing sound server is a failure, not a skip.
bool InCi();

} // namespace halvista::e2e
