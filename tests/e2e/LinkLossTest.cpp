// The controller taken away and brought back while a long row plays: the whole console in this
// process on controller-sim, which serves its line behind a fixed link, as a controller's port keeps
// its name when it is plugged back.
#include "OperatorCase.h"

#include "main/FrmMain.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::e2e;

namespace {

const QString kTable = QStringLiteral("测试作息表");
const QString kFailed = QStringLiteral("通讯失败");
const QString kGood = QStringLiteral("通讯成功");
// Panel 5 follows the line both ways within this, and the row's zones are on again within kZonesBackMs.
constexpr double kPanelMs = 1500;
constexpr double kZonesBackMs = 2000;

QString Panel5()
{
    return IsLoaded<FrmMain>() ? Form<FrmMain>().panelText(5) : QString();
}

// How long after `fromMs` the panel came to read `text`; -1 when it did not within `timeoutMs`.
double PanelTurnsTo(const QString& text, double fromMs, int timeoutMs = 5000)
{
    if (!ConsoleRig::waitUntil([&] { return Panel5() == text; }, timeoutMs))
        return -1;
    return MonoMs() - fromMs;
}

class LinkLoss : public OperatorCase
{
};

} // namespace

TEST_F(LinkLoss, ControllerTakenAwayAndBackDuringALongRow)
{
    constexpr int kLead = 2;
    constexpr int kPlaySecs = 20;
    ConsoleRig& rig = Rig(kLead);
    ASSERT_TRUE(rig.problem().isEmpty()) << qPrintable(rig.problem());
    const QString link = rig.app() + QStringLiteral("/ttyCOM1");
    const QString track = rig.air().tone(QStringLiteral("long523"), kPlaySecs, 523);
    rig.air().writeData(QStringLiteral("data/defb.dat"), kTable + QStringLiteral(".dat\n"));
    // Room for the start-up of the console on a busy machine before the lead.
    rig.air().setBase(14);
    rig.air().layDay(OnAirRig::weekdayOf(rig.air().base().date()),
                     {rig.air().rowText({.start = 0, .track = track, .playSecs = kPlaySecs, .terminals = {3, 4}})});
    ASSERT_TRUE(rig.start({QStringLiteral("--link"), link})) << qPrintable(rig.problem());
    ASSERT_LT(MonoMs(), rig.air().monoAt(-kLead - 0.5)) << "the console came up after the row's lead";

    const QByteArray zones = e2e::StateFrame({3, 4});
    ConsoleRig::runUntil(rig.air().monoAt(3));
    ASSERT_EQ(Panel5(), kGood) << "the row's lead was acknowledged";
    const double sound = ExpectTone(rig.air(), "the long row", 0, 523);

    // Taken away in the middle of the row: no frame is due until its close, 17 s later.
    const double awayAt = MonoMs();
    rig.air().controller().stop();
    const double failedAfter = PanelTurnsTo(kFailed, awayAt);
    EXPECT_GE(failedAfter, 0) << "the loss was never shown";
    EXPECT_LE(failedAfter, kPanelMs) << "the loss was shown late";

    // Away for a few of the console's tries, then back behind the same link.
    ConsoleRig::runUntil(awayAt + 3500);
    EXPECT_EQ(Panel5(), kFailed);
    ASSERT_TRUE(rig.air().controller().restart()) << "controller-sim did not come back";
    const double backAt = MonoMs();
    const double goodAfter = PanelTurnsTo(kGood, backAt);
    EXPECT_GE(goodAfter, 0) << "the link was never shown good again";
    EXPECT_LE(goodAfter, kPanelMs) << "the link was shown good late";

    // The row's close once its track has played out, and nothing else meanwhile.
    ConsoleRig::runUntil(rig.air().monoAt(kPlaySecs + 3.5));
    EXPECT_EQ(Panel5(), kGood);
    const double s = (backAt - rig.air().monoAt(0)) / 1000.0;
    ExpectFrames(rig.air(), rig.air().monoAt(-kLead - 0.5),
                 {
                     At("lead of the long row", zones, -kLead),
                     {"the row's zones once the controller is back", zones, s, s + kZonesBackMs / 1000.0},
                     Closing("close of the long row", e2e::AllOffFrame(), 0, 1, kPlaySecs),
                 });
    if (sound >= 0) {
        EXPECT_GE(FindTone(backAt, backAt + 2000, 523), 0) << "the row stopped playing with the loss";
    }
}
