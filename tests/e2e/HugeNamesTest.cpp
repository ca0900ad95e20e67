// Name files whose first name is a line of 1 MB or 10 MB: every window that shows names opens
// within a second and shows the name cut to what its controls hold, and the console still ends
// within a second of a SIGTERM that comes while one opens.
#include "ConsoleRig.h"
#include "ModalScript.h"

#include "main/FrmMain.h"
#include "programmes/FrmSD.h"
#include "programmes/Frmlist.h"
#include "services/ConsolePorts.h"
#include "setup/FrmDY.h"
#include "setup/FrmFZ.h"
#include "setup/FrmFenji.h"
#include "tables/FrmGrid.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace halvista::e2e {
namespace {

using test::ModalScript;

// A second; a sanitized build, whose checks of every memory access slow the reading of a 10 MB
// line past it, allows three, which still catches a time that grows with the name.
#ifdef HALVISTA_SANITIZED
constexpr qint64 kWithinMs = 3000;
#else
constexpr qint64 kWithinMs = 1000;
#endif

// "甲" (two GBK bytes) over `bytes`: a cut at 255 bytes falls inside a character, so a name
// shown whole keeps 127 of them.
QByteArray HugeName(qsizetype bytes)
{
    return QByteArray("\xBC\xD7").repeated(bytes / 2);
}

QString ShownName()
{
    return QString(127, QChar(0x7532));
}

// A caption or panel that would size its window to the name shows a shorter head of it and "…".
bool IsCutHead(const QString& text)
{
    return text.endsWith(QChar(0x2026)) && text.size() > 1 && ShownName().startsWith(text.chopped(1));
}

// Every name file, its first name huge; the names after it must still come in step.
void LayHugeNames(OnAirRig& air, qsizetype bytes)
{
    const QByteArray huge = HugeName(bytes);
    QByteArray fenji = huge + "\r\n";
    for (int t = 2; t <= 256; ++t)
        fenji += "T" + QByteArray::number(t) + "\r\n";
    air.writeBytes(QStringLiteral("data/fenji.dat"), fenji);
    air.writeBytes(QStringLiteral("data/dianyuan.dat"), huge + "\r\nAmp2\r\n");
    air.writeBytes(QStringLiteral("data/cbsb.dat"), huge + "\r\nDeck\r\nCD\r\n");
    air.writeBytes(QStringLiteral("data/name.dat"), '"' + huge + "\",\"" + huge + "\",\"" + huge + "\"\r\n");
    air.writeBytes(QStringLiteral("data/fzmc.dat"), "2\r\n\"" + huge + "\"\r\n\"Yard\"\r\n");
}

class HugeNames : public testing::TestWithParam<qsizetype>
{
};

// A modal window opened by a menu entry: shown, laid out and painted within the time, then
// closed by its close box. Returns the milliseconds to the painted window, -1 when it never came.
template <class W>
qint64 TimeModal(ConsoleRig& rig, const QString& menuEntry, const std::function<void(W&)>& check)
{
    qint64 openMs = -1;
    QElapsedTimer clock;
    {
        ModalScript script;
        script.then<W>([&](W& window) {
            window.grab();
            openMs = clock.elapsed();
            check(window);
            window.close();
        });
        clock.start();
        EXPECT_TRUE(rig.menu(menuEntry)) << qPrintable(menuEntry);
    }
    return openMs;
}

template <class W>
qint64 TimeModeless(ConsoleRig& rig, const QElapsedTimer& clock)
{
    W* window = rig.waitWindow<W>(10000);
    if (!window)
        return -1;
    window->grab();
    return clock.elapsed();
}

// The window opened, and within the time.
void ExpectOpened(qint64 openMs, const char* what)
{
    EXPECT_GE(openMs, 0) << what << " did not open";
    EXPECT_LT(openMs, kWithinMs) << what;
}

TEST_P(HugeNames, EveryWindowThatShowsNamesOpensWithinASecondAndSigtermEndsTheConsole)
{
    ConsoleRig rig;
    LayHugeNames(rig.air(), GetParam());
    rig.air().writeData(QStringLiteral("data/defb.dat"), QStringLiteral("测试作息表.dat\n"));
    rig.air().setBase(600);
    rig.air().layDay(OnAirRig::weekdayOf(rig.air().base().date()),
                     {rig.air().rowText({.start = 0, .track = rig.app() + "/audio/none.wav", .terminals = {1}})});
    ASSERT_TRUE(rig.start()) << qPrintable(rig.problem());

    // The main window: caption, header and signature from name.dat.
    FrmMain& main = Form<FrmMain>();
    EXPECT_EQ(main.windowTitle(), ShownName());
    EXPECT_TRUE(IsCutHead(main.panelText(4))) << qPrintable(main.panelText(4));

    // Terminal names, device names and zones in the setup dialogs.
    ExpectOpened(TimeModal<FrmFenji>(rig, QStringLiteral("miFenji"),
                                     [](FrmFenji& w) {
                                         auto* list = Control<QListWidget>(&w, QStringLiteral("List1"));
                                         ASSERT_NE(list, nullptr);
                                         ASSERT_EQ(list->count(), 256);
                                         EXPECT_EQ(list->item(0)->text(), ShownName());
                                         EXPECT_EQ(list->item(1)->text(), QStringLiteral("T2"));
                                     }),
                 "分点标题");
    ExpectOpened(TimeModal<FrmDY>(rig, QStringLiteral("miDY"),
                                  [](FrmDY& w) {
                                      auto* list = Control<QListWidget>(&w, QStringLiteral("List1"));
                                      ASSERT_NE(list, nullptr);
                                      EXPECT_EQ(list->item(0)->text(), ShownName());
                                      EXPECT_EQ(list->item(1)->text(), QStringLiteral("Amp2"));
                                  }),
                 "外部设备");
    ExpectOpened(TimeModal<FrmFZ>(rig, QStringLiteral("miFZSZ"),
                                  [](FrmFZ& w) {
                                      auto* terminals = Control<QListWidget>(&w, QStringLiteral("List1"));
                                      auto* zones = Control<QListWidget>(&w, QStringLiteral("List2"));
                                      ASSERT_TRUE(terminals && zones);
                                      EXPECT_EQ(terminals->item(0)->text(), ShownName());
                                      ASSERT_EQ(zones->count(), 2);
                                      EXPECT_EQ(zones->item(0)->text(), ShownName());
                                  }),
                 "分区设置");

    // The general-programme editor: the insert devices' names on its options.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(rig.menu(QStringLiteral("miYBJM")));
    ExpectOpened(TimeModeless<Frmlist>(rig, clock), "一般节目");
    if (Frmlist* list = rig.window<Frmlist>()) {
        EXPECT_TRUE(IsCutHead(list->Op[0]->text())) << qPrintable(list->Op[0]->text());
        EXPECT_EQ(list->Op[1]->text(), QStringLiteral("Deck"));
        list->close();
    }

    // Manual control: terminals, zones, devices and sources.
    clock.restart();
    ASSERT_TRUE(rig.menu(QStringLiteral("miSDKZ")));
    ExpectOpened(TimeModeless<FrmSD>(rig, clock), "手动控制");
    if (FrmSD* sd = rig.window<FrmSD>()) {
        EXPECT_EQ(sd->List1->item(0)->text(), ShownName());
        EXPECT_EQ(sd->List2->item(0)->text(), ShownName());
        EXPECT_EQ(sd->List2->item(1)->text(), QStringLiteral("Yard"));
        EXPECT_TRUE(IsCutHead(sd->ChDY[0]->text())) << qPrintable(sd->ChDY[0]->text());
        sd->close();
    }
    ASSERT_TRUE(rig.waitUntil([] { return !IsLoaded<FrmSD>() || !Form<FrmSD>().isVisible(); }, 5000));

    // The row editor, opened by a double-click on the day's row in the main grid while a SIGTERM
    // waits: the console takes it and ends within a second.
    auto* grid = Control<QTableWidget>(&main, QStringLiteral("MSF1"));
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->rowCount(), 1);
    const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
    // A double click is a press and release followed by the second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    qint64 endedMs = -1;
    Ports().endProgram = [&](int) {
        if (endedMs < 0)
            endedMs = clock.elapsed();
    };
    clock.restart();
    ASSERT_EQ(::raise(SIGTERM), 0);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    ExpectOpened(TimeModeless<FrmGrid>(rig, clock), "作息表编辑");
    if (FrmGrid* editor = rig.window<FrmGrid>()) {
        EXPECT_EQ(editor->List2->item(0)->text(), ShownName());
        EXPECT_EQ(editor->List3->item(0)->text(), ShownName());
        EXPECT_TRUE(IsCutHead(editor->ChDY[0]->text())) << qPrintable(editor->ChDY[0]->text());
    }
    ASSERT_TRUE(rig.waitUntil([&] { return endedMs >= 0; }, 10000)) << "SIGTERM did not end the console";
    EXPECT_LT(endedMs, kWithinMs) << "SIGTERM";
}

INSTANTIATE_TEST_SUITE_P(Lines, HugeNames, testing::Values(qsizetype(1) << 20, qsizetype(10) << 20),
                         [](const testing::TestParamInfo<qsizetype>& param) {
                             return std::to_string(param.param >> 20) + "MB";
                         });

} // namespace
} // namespace halvista::e2e
