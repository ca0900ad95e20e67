// The main window end to end on the offscreen platform: the controller on a pseudo-terminal
// published as COM1, data files in a program folder of its own, a settable wall clock.
#include "Hand.h"
#include "MainFixture.h"
#include "ScriptedPrompts.h"
#include "SimProcess.h"
#include "TestClock.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include "main/FrmMain.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <csignal>

using namespace halvista;
using namespace halvista::test;

namespace {

// Drives the real main window against a simulated controller process and checks three outlets: the
// text and rows it shows, the frames the controller receives, and the calls it makes to the ports.
// SetUp() prepares clock, shared state, data files and recording hooks; a test then describes the
// serial port in comports.ini and only after that loads the window, because loading is what
// searches for the controller. Notices, player unloading, the row editor and program end all go
// into one list, so comparing that list also checks their order. The clock starts one minute
// before the first scheduled row.
const QDateTime kMorning(QDate(2026, 12, 16), QTime(7, 59, 0));

// Expected once after loading and once more at the end of the exit sequence, compared byte for
// byte.
const QByteArray kAllOff = AllOffFrame();

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock has to be in place before a window loads, since loading picks the day's rows
        // by the current date.
        clock.followSystemTick();
        clock.install();
        // Module1() is shared by the whole process, so without this reset a countdown or edit
        // table left by one test would leak into the next.
        Module1() = SharedState{};
        Module1().setStartValues();
        SetAppDir(folder.path());
        // Title and text are joined into one entry, so a wrong caption fails the same comparison
        // as a wrong order.
        prompts.onNotice = [this](const ScriptedPrompts::Notice& notice) {
            events << QStringLiteral("notice ") + notice.title + u' ' + notice.text;
        };
        // Replaced by a note so the test process lives on; the code that asked for the end
        // therefore returns to its caller.
        Ports().endProgram = [this](int status) { events << QStringLiteral("end %1").arg(status); };
        Ports().windows.unloadPlayer = [this] { events << QStringLiteral("unload player"); };
        Ports().windows.openRowEditor = [this] { events << QStringLiteral("row editor ") + Module1().EditTable; };

        // The second item comes back as the signature in panel 4 and the third as the window
        // caption.
        folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
        // Loading must turn the 5 into OffMinutes and the 10 into LeadSeconds.
        folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,10\n"));
        folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
        folder.table(QStringLiteral("t"));
        // The first row has an empty mask of its own and names zone 0, so the mask {1, 2} seen
        // after loading can only come from that zone's members ",0,1,". The second row sets the
        // end flag, which is why its twelve digits show as 09:00:00-09:30:00 while the first shows
        // a start alone.
        folder.day(
            QStringLiteral("t"), kMorning.date(),
            {Row(QStringLiteral("080000000000"), QStringLiteral("起床"), QStringLiteral("0"), {},
                 QStringLiteral("/m/a.mp3"), QStringLiteral("30"), Mask(), QStringLiteral("0"), QStringLiteral(",0,")),
             Row(QStringLiteral("090000093000"), QStringLiteral("课间"), QStringLiteral("0"), {},
                 QStringLiteral("/m/b.mp3"), QStringLiteral("60"), Mask({3}), QStringLiteral("1"))});
    }

    void TearDown() override
    {
        // The window goes first, while the ports and the clock it was loaded with are still in
        // place.
        UnloadNow<FrmMain>();
        Ports().reset();
        clock.uninstall();
    }

    // Call this before Form<FrmMain>(); a path written later is missed by the search that runs
    // during loading.
    void publish(const SimProcess& sim)
    {
        folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
    }

    static std::vector<QByteArray> Frames(const SimProcess& sim)
    {
        std::vector<QByteArray> frames;
        // The length is passed explicitly, so a zero byte inside a frame does not cut it short,
        // and the bytes are copied out of the log entry.
        for (const auto& e : sim.entries("frame"))
            frames.emplace_back(reinterpret_cast<const char*>(e.bytes.data()), qsizetype(e.bytes.size()));
        return frames;
    }

    // Real ticks for the serial waits, a wall clock the test sets.
    TestClock clock{kMorning};
    MainFolder folder;
    // Declared before prompts, whose notice callback appends here, so the list outlives that
    // callback.
    QStringList events;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(MainWindowTest, LoadingFindsTheControllerSwitchesAllOffAndShowsToday)
{
    SimProcess sim;
    publish(sim);
    FrmMain& w = Form<FrmMain>();

    // Empty means no notice, no player unload and no program end; the joined entries are printed
    // if any turns up.
    EXPECT_TRUE(events.isEmpty()) << events.join(u'|').toStdString();
    EXPECT_EQ(w.linkPort(), 1);
    EXPECT_TRUE(Module1().LinkOn);
    // A hard stop, because the next line indexes the first frame.
    ASSERT_EQ(Frames(sim).size(), 1u);
    EXPECT_EQ(Frames(sim)[0], kAllOff);

    EXPECT_EQ(w.windowTitle(), QStringLiteral("广播控制台"));
    EXPECT_EQ(w.panelText(1), QStringLiteral("自动状态"));
    EXPECT_EQ(w.panelText(2), QStringLiteral("当前作息表：t"));
    EXPECT_EQ(w.panelText(4), QStringLiteral("信息中心"));
    EXPECT_TRUE(Module1().AutoOff);
    EXPECT_EQ(Module1().OffMinutes, 5);
    EXPECT_EQ(Module1().LeadSeconds, 10);

    // Today's rows in the model (zone 0's members merged) and in the grid.
    EXPECT_EQ(w.rows().DayRows, 2);
    EXPECT_EQ(w.rows().Rows[0].Item.targetMask.text(), Mask({1, 2}));
    EXPECT_EQ(w.MSF1().item(0, 1)->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(w.MSF1().item(1, 1)->text(), QStringLiteral("09:00:00-09:30:00"));
    EXPECT_EQ(w.GridLines(), 2);
    EXPECT_TRUE(w.scheduler().Tmain().isActive());
}

TEST_F(MainWindowTest, WithoutAControllerThePlayerGoesThenTheMessageThenTheEnd)
{
    // The section exists but names no port, so the search has nothing to open.
    folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\n"));
    FrmMain& w = Form<FrmMain>();
    // Form() returns here only because the program end is a note. The list is compared whole: the
    // player must be gone before the message appears, and nothing may follow the end.
    EXPECT_EQ(events, (QStringList{QStringLiteral("unload player"), QStringLiteral("notice 联机 找不到下位机.....!"),
                                   QStringLiteral("end 0")}));
    EXPECT_FALSE(Module1().LinkOn);
    EXPECT_FALSE(w.scheduler().Tmain().isActive());
    EXPECT_FALSE(w.Td().isActive()) << "no power-off count behind the message";
    // Loading stops before the day is read, although the folder holds two rows for it.
    EXPECT_EQ(w.rows().DayRows, 0);
}

TEST_F(MainWindowTest, SigtermAndSighupRunTheExitSequenceWhateverTheLock)
{
    // Each signal gets its own controller and window, so the frame counts start from the single
    // loading frame both times.
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        events.clear();
        SimProcess sim;
        publish(sim);
        FrmMain& w = Form<FrmMain>();
        ASSERT_EQ(Frames(sim).size(), 1u);

        // The operator lock holds the close box...
        auto* miExit = w.findChild<QAction*>(QStringLiteral("miExit"));
        ASSERT_NE(miExit, nullptr);
        // Disabling the menu entry alone must be enough to make close() refuse.
        miExit->setEnabled(false);
        w.close();
        // Gives a wrongly accepted close 50 ms to leave its mark; checking at once would prove
        // little.
        Pump(50);
        EXPECT_TRUE(events.isEmpty());

        // ...but not a signal.
        std::raise(signal);
        // The wait ends at the first event, yet the whole list is compared right after it, so the
        // sequence must have run through by then.
        ASSERT_TRUE(WaitFor([&] { return !events.isEmpty(); }, 5000));
        EXPECT_EQ(events, (QStringList{QStringLiteral("unload player"), QStringLiteral("end 0")}));
        ASSERT_EQ(Frames(sim).size(), 2u);
        EXPECT_EQ(Frames(sim)[1], kAllOff);
        EXPECT_FALSE(w.scheduler().TimerPlay().isActive());

        // Unloaded inside the loop, not left to TearDown(), so that the second pass loads a fresh
        // window that looks for its own controller.
        UnloadNow<FrmMain>();
    }
}

TEST_F(MainWindowTest, TheCloseBoxAndTheMenuRunTheSameExit)
{
    SimProcess sim;
    publish(sim);
    FrmMain& w = Form<FrmMain>();
    // Nothing is pumped after close(), so the exit has to finish within the call, second frame
    // included.
    w.close();
    EXPECT_EQ(events, (QStringList{QStringLiteral("unload player"), QStringLiteral("end 0")}));
    EXPECT_EQ(Frames(sim).size(), 2u);
}

TEST_F(MainWindowTest, RestegridReloadsAShorterDayAndRestartsTheCount)
{
    SimProcess sim;
    publish(sim);
    FrmMain& w = Form<FrmMain>();
    ASSERT_EQ(w.rows().DayRows, 2);
    // A count caught part-way, with its matching panel text below; the reload must undo both.
    Module1().OffCountdown = 12;
    w.setPanelText(1, QStringLiteral("*****还剩12秒钟关机!!!!!!"));

    // One row replaces two, so anything left in the second slot comes from the earlier day.
    folder.day(QStringLiteral("t"), kMorning.date(), {Row(QStringLiteral("100000000000"), QStringLiteral("新"))});
    folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"新名\",\"新落款\",\"新标题\"\n"));
    w.restegrid();

    EXPECT_EQ(Module1().OffCountdown, 60);
    EXPECT_EQ(w.panelText(1), QStringLiteral("自动状态"));
    EXPECT_EQ(w.panelText(4), QStringLiteral("新落款"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("广播控制台")); // the caption is read once
    EXPECT_EQ(w.rows().DayRows, 1);
    // The slot past the new count can still be read and must be blank, not just uncounted.
    EXPECT_TRUE(w.rows().Rows[1].Item.itemName.isEmpty());
    EXPECT_EQ(w.MSF1().item(0, 2)->text(), QStringLiteral("新"));
    // The old grid line must lose its cell altogether, hence a null item and not an empty text.
    EXPECT_EQ(w.MSF1().item(1, 1), nullptr);
    EXPECT_TRUE(w.scheduler().Tmain().isActive());
    // The reload sends nothing to the controller.
    EXPECT_EQ(Frames(sim).size(), 1u);
}

TEST_F(MainWindowTest, DoubleClickIsGatedByTheLock)
{
    SimProcess sim;
    publish(sim);
    FrmMain& w = Form<FrmMain>();
    auto* mifile = w.findChild<QMenu*>(QStringLiteral("mifile"));
    ASSERT_NE(mifile, nullptr);
    // The lock is judged by the state of this menu, so the test needs no password.
    mifile->setEnabled(false);
    w.show();
    const QModelIndex cell = w.MSF1().model()->index(0, 1);
    ASSERT_TRUE(DoubleClickItem(&w.MSF1(), cell));
    EXPECT_EQ(events, QStringList{QStringLiteral("notice 提示 你还没有权限......")});
    // Cleared so that the second comparison sees only what the unlocked double-click adds.
    events.clear();
    mifile->setEnabled(true);
    ASSERT_TRUE(DoubleClickItem(&w.MSF1(), cell));
    // The hook reads EditTable when it is called, so the table name must be set by then.
    EXPECT_EQ(events, QStringList{QStringLiteral("row editor t")});
}

TEST_F(MainWindowTest, ADayOfEveryKindShowsTheGridTheLitLineAndTheStatusBar)
{
    folder.text(QStringLiteral("data/cyjm.dat"),
                QStringLiteral("[上课铃]\nkeyval=0/音频/上课铃声.wav|A06<90>\n"
                               "[升旗]\nkeyval=2/音频/出旗曲.wav|A140<85>*/音频/国歌.wav|A130<90>\n"));
    folder.text(QStringLiteral("data/ListM.dat"),
                QStringLiteral("[午间广播]\n曲目数=3\nkeyval1=/音频/新闻片头.wav|A16<90>\n"
                               "keyval2=^收音机新闻|110045\nkeyval3=/音频/轻音乐.wav|A1200<70>\n"));
    const QString bell = QStringLiteral("/音频/铃声.wav");
    QStringList day;
    const char* times[] = {"065000", "070000", "074000", "080000", "084500", "085500", "094000",
                           "095000", "101000", "110000", "114000", "123000", "140000", "145000",
                           "150000", "163000", "170000", "180000", "193000", "213000"};
    // The kinds rotate by k % 4: single track, common programme, general programme, track with an
    // end time. The common ones alternate between the two-track and the one-track programme
    // through k % 8.
    for (int k = 0; k < 20; ++k) {
        const QString start = QString::fromLatin1(times[k]);
        switch (k % 4) {
        case 0:
            day << Row(start + QStringLiteral("000000"), QStringLiteral("第%1项 单曲").arg(k + 1), QStringLiteral("0"),
                       {}, bell, QStringLiteral("6"));
            break;
        case 1:
            day << Row(start + QStringLiteral("000000"), QStringLiteral("第%1项 常用").arg(k + 1), QStringLiteral("1"),
                       k % 8 == 1 ? QStringLiteral("升旗") : QStringLiteral("上课铃"));
            break;
        case 2:
            day << Row(start + QStringLiteral("000000"), QStringLiteral("第%1项 一般").arg(k + 1), QStringLiteral("2"),
                       QStringLiteral("午间广播"));
            break;
        default:
            // The end is minute 59 of the starting hour: for k = 3, "080000" gives 080000085900,
            // that is 08:00:00 to 08:59:00.
            day << Row(start + start.left(2) + QStringLiteral("5900"), QStringLiteral("第%1项 有终止").arg(k + 1),
                       QStringLiteral("0"), {}, bell, QStringLiteral("6"), Mask(), QStringLiteral("1"));
        }
    }
    folder.day(QStringLiteral("t"), kMorning.date(), day);
    // Five seconds before row 5 and inside the ten-second lead, so row 5 already has its flag
    // while the 08:55:00 row has none.
    clock.setNow(QDateTime(kMorning.date(), QTime(8, 44, 55)));

    SimProcess sim;
    publish(sim);
    FrmMain& w = Form<FrmMain>();
    w.resize(1280, 800);
    w.show();
    // The status timer runs by hand below: on a loaded machine its own tick could come between.
    w.Timer2().stop();
    // Takes the record index from 0, so 4 is the row captioned as the fifth.
    w.lightRow(4);
    w.Timer1_Timer();
    // Planted by hand so that the status timer below has a text to replace.
    w.setPanelText(3, QStringLiteral("正在播出"));
    Pump(50);

    // Row 5 starts at 08:45:00 on line 8 (rows 2, 3 and 4 take 1 + 1 + 2 extra lines).
    EXPECT_EQ(w.LitRow(), 8);
    // LitRow() counts lines from 1 and item() from 0. Rows 1 to 4 fill 1, 2, 3 and 1 lines, seven
    // together, so row 5 opens on widget row 7.
    EXPECT_EQ(w.MSF1().item(7, 2)->text(), QStringLiteral("第5项 单曲"));
    EXPECT_EQ(w.MSF1().item(7, 1)->background().color(), QColor(0xE0, 0xE0, 0xE0));
    // Flags down to the lit row; none on the row after it.
    EXPECT_FALSE(w.MSF1().item(0, 0)->icon().isNull());
    EXPECT_FALSE(w.MSF1().item(7, 0)->icon().isNull());
    EXPECT_TRUE(w.MSF1().item(8, 0)->icon().isNull());
    EXPECT_EQ(w.panelText(6), QStringLiteral("2026年12月16日 星期三 8:44:55"));

    const QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    // The picture is written only when the variable names a path; an ordinary run leaves no file.
    if (const QByteArray path = qgetenv("HALVISTA_SCREENSHOT"); !path.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
    }

    // The status timer takes the light off once nothing is on air.
    w.Timer2_Timer();
    // lightRow() coloured the line without switching the row on, so at 08:44:55 row 5 still counts
    // as the next start and its line returns to white.
    EXPECT_EQ(w.panelText(3), QStringLiteral("下一播出时间 08:45:00"));
    EXPECT_EQ(w.MSF1().item(7, 1)->background().color(), QColor(Qt::white));
}
