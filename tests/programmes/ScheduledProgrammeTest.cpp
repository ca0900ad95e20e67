// The general-programme editor against the console as it is wired: a programme made in the editor
// and played by the main window's scheduler at its row's start, and the editor taking player 0 from
// a scheduled playlist. Frames on controller-sim's line, the player window on the stand-in
// library, the wall clock stepped a second at a time and every timer fired by the test.
#include "EditorFakes.h"
#include "OnAirTest.h"
#include "Wiring.h"

#include "main/FrmMain.h"
#include "programmes/Frmlist.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

const QDate kDay(2026, 12, 16);
const QTime kStart(8, 0, 10);
const QByteArray kAllOff = AllOffFrame();

// A frame of the player window's insert: the sixth device on (bit 5 of byte 32 clear) or off.
bool InsertOnFrame(const QByteArray& f)
{
    return f.size() == 36 && quint8(f[35]) == 0xF7 && !(quint8(f[33]) & 0x20);
}
bool InsertOffFrame(const QByteArray& f)
{
    return f.size() == 36 && quint8(f[35]) == 0xF7 && (quint8(f[33]) & 0x20);
}

class ScheduledProgrammeTest : public OnAirTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startOnAir(QStringLiteral("device 系统默认输出\nfile /m/a.wav 3449\nfile /m/b.wav 5000\n"
                                      "file /m/long.wav 600000\n")));
        m_clock.setNow(QDateTime(kDay, kStart.addSecs(-13)));
        Module1() = SharedState{};
        Module1().setStartValues();
        SetAppDir(m_folder.path());
        WireConsole();

        m_folder.text(QStringLiteral("data/name.dat"), QStringLiteral("\"校园广播\",\"信息中心\",\"广播控制台\"\n"));
        m_folder.text(QStringLiteral("data/xtsz.dat"), QStringLiteral("2,5,1\n"));
        m_folder.text(QStringLiteral("data/comports.ini"), QStringLiteral("[ports]\nCOM1=%1\n").arg(sim.linePath()));
        m_folder.zones({QStringLiteral("教学楼")}, {QStringLiteral(",0,1,")});
        m_folder.table(QStringLiteral("t"));
    }

    void TearDown() override
    {
        if (IsLoaded<Frmlist>())
            Unload<Frmlist>();
        OnAirTest::TearDown();
    }

    // Loads the player window and the main window on a day of the given rows.
    FrmMain& start(const QStringList& rows)
    {
        m_folder.day(QStringLiteral("t"), kDay, rows);
        Form<FrmPlay>();
        FrmMain& w = Form<FrmMain>();
        EXPECT_EQ(w.rows().DayRows, rows.size());
        return w;
    }

    void openEditor(FrmMain& w)
    {
        QAction* entry = w.findChild<QAction*>(QStringLiteral("miYBJM"));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        ASSERT_TRUE(IsLoaded<Frmlist>());
    }

    int offset() const { return int(QDateTime(kDay, kStart).secsTo(m_clock.now())); }

    std::vector<QByteArray> frames() const { return Frames(sim); }

    // The library calls logged from line `from` on, without time and result, position reads left out.
    QStringList callsFrom(qsizetype from) const
    {
        QStringList out;
        const QStringList lines = m_folder.logLines();
        for (qsizetype k = from; k < lines.size(); ++k) {
            QStringList fields = lines[k].split(u'\t');
            if (fields.size() < 2 || fields[1] == QStringLiteral("AE_GetPosition")
                || fields[1] == QStringLiteral("AE_GetStates"))
                continue;
            fields.removeFirst();
            if (fields.last().startsWith(u'='))
                fields.removeLast();
            out << fields.join(u' ').remove(u'"'); // paths are logged in quotes
        }
        return out;
    }

    SimProcess sim;
};

TEST_F(ScheduledProgrammeTest, AProgrammeMadeInTheEditorPlaysAsSaved)
{
    FrmMain& w = start({Row(QStringLiteral("080010000000"), QStringLiteral("早操"), QStringLiteral("2"),
                            QStringLiteral("早操"), QString(), QStringLiteral("0"), Mask({3}))});
    openEditor(w);
    Frmlist& editor = Form<Frmlist>();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(Form<FrmPlay>().isVisible());

    // Two files (the second 2 s of it at volume 60) and a 3-second insert, saved.
    FrmlistLogic& logic = editor.logic();
    m_prompts.texts.append({1, QStringLiteral("早操")});
    m_prompts.noticesFail = false; // the editor's notice is checked below
    logic.Command5_Click();
    logic.Command1_Click(QStringLiteral("/m"), QStringLiteral("a.wav"));
    logic.Command1_Click(QStringLiteral("/m"), QStringLiteral("b.wav"));
    logic.List1_Click(1);
    logic.TxtYL_Change(QStringLiteral("60"));
    logic.Check2_Click(false);
    logic.TxtH_Change(QStringLiteral("0"));
    logic.TxtS_Change(QStringLiteral("2"));
    logic.Tcb_Change(QStringLiteral("广播"));
    logic.TS_Change(QStringLiteral("3"));
    logic.Command9_Click();
    logic.Command2_Click();
    ASSERT_EQ(m_prompts.noticeTexts(), QStringList{QStringLiteral("数据已保存")});
    EXPECT_EQ(m_folder.readFile(QStringLiteral("data/ListM.dat")),
              GbkCodec::encode(QStringLiteral("[早操]\r\n曲目数=3\r\nkeyval1=/m/a.wav|A13<100>\r\n"
                                              "keyval2=/m/b.wav|A02<60>\r\nkeyval3=^广播|11103\r\n")));
    QTest::mouseClick(editor.Command7, Qt::LeftButton);
    EXPECT_FALSE(IsLoaded<Frmlist>());
    EXPECT_TRUE(Form<FrmPlay>().isVisible());

    // What the library and the controller got, second by second.
    const qsizetype logStart = m_folder.logLines().size();
    const std::size_t framesStart = frames().size();
    std::map<QString, int> firstAt;
    std::optional<int> insertOn, insertOff, closeAt;
    for (int k = 0; k < 26; ++k) {
        const qsizetype logBefore = m_folder.logLines().size();
        const std::size_t framesBefore = frames().size();
        step(w);
        for (const QString& call : callsFrom(logBefore))
            firstAt.try_emplace(call, offset());
        const std::vector<QByteArray> now = frames();
        for (std::size_t f = framesBefore; f < now.size(); ++f) {
            if (InsertOnFrame(now[f]))
                insertOn = offset();
            else if (InsertOffFrame(now[f]))
                insertOff = offset();
            else if (now[f] == kAllOff)
                closeAt = offset();
        }
    }

    const QStringList calls = callsFrom(logStart);
    auto at = [&](const char* call) -> int {
        const auto found = firstAt.find(QString::fromUtf8(call));
        EXPECT_NE(found, firstAt.end()) << call;
        return found == firstAt.end() ? -100 : found->second;
    };
    // The items in order, with their volumes and play lengths (the follower ends an item when
    // its position, in whole seconds, reaches the length: within a second of it).
    EXPECT_EQ(at("AE_SetFileName 0 /m/a.wav"), 0);
    EXPECT_EQ(at("AE_SetVolume 0 100"), 0);
    const int bStart = at("AE_SetFileName 0 /m/b.wav");
    EXPECT_GE(bStart, 2); // a.wav whole: 3 s
    EXPECT_LE(bStart, 4);
    EXPECT_EQ(at("AE_SetVolume 0 60"), bStart);
    ASSERT_TRUE(insertOn.has_value());
    EXPECT_GE(*insertOn, bStart + 1); // b.wav: 2 s of its 5
    EXPECT_LE(*insertOn, bStart + 3);
    ASSERT_TRUE(insertOff.has_value());
    EXPECT_GE(*insertOff, *insertOn + 2); // the insert: 3 s by the clock
    EXPECT_LE(*insertOff, *insertOn + 4);
    ASSERT_TRUE(closeAt.has_value());
    EXPECT_GE(*closeAt, *insertOff);
    EXPECT_LE(*closeAt, *insertOff + 1);
    EXPECT_EQ(calls.filter(QStringLiteral("AE_Play")).size(), 2);
    EXPECT_GT(frames().size(), framesStart);
    EXPECT_EQ(Module1().PlainRow, -1);
    EXPECT_EQ(Module1().PlayFrom, 1);
}

// Player 0 taken from a scheduled playlist: the playlist ends as a row's end ends it.
void ExpectPlaylistEnded(FrmMain& w)
{
    EXPECT_FALSE(w.scheduler().TimerPlay().isActive());
    EXPECT_EQ(Module1().PlayFrom, 1);
    EXPECT_EQ(Module1().PlainRow, -1);
}

TEST_F(ScheduledProgrammeTest, OpeningTheEditorEndsAScheduledPlaylist)
{
    m_folder.text(QStringLiteral("data/ListM.dat"), QStringLiteral("[p]\n曲目数=1\nkeyval1=/m/a.wav|A13<100>\n"));
    FrmMain& w = start({Row(QStringLiteral("080010000000"), QStringLiteral("长"), QStringLiteral("0"), {},
                            QStringLiteral("/m/long.wav"), QStringLiteral("30"), Mask({3}))});
    while (offset() < 2)
        step(w);
    ASSERT_EQ(Module1().PlainRow, 0);
    ASSERT_TRUE(Form<FrmPlay>().Timer1Enabled());
    const std::size_t framesBefore = frames().size();

    openEditor(w); // it measures the first item on player 0
    ExpectPlaylistEnded(w);
    EXPECT_FALSE(Form<FrmPlay>().Timer1Enabled());
    ASSERT_EQ(frames().size(), framesBefore + 1);
    EXPECT_EQ(frames().back(), kAllOff);

    // Nothing of the row comes back.
    const qsizetype logBefore = m_folder.logLines().size();
    for (int k = 0; k < 5; ++k)
        step(w);
    EXPECT_TRUE(callsFrom(logBefore).filter(QStringLiteral("AE_Play")).isEmpty());
    EXPECT_EQ(frames().size(), framesBefore + 1);
}

TEST_F(ScheduledProgrammeTest, APreviewEndsAScheduledPlaylistAndPlaysAlone)
{
    m_folder.text(QStringLiteral("data/ListM.dat"), QStringLiteral("[p]\n曲目数=1\nkeyval1=/m/a.wav|A13<100>\n"));
    FrmMain& w = start({Row(QStringLiteral("080010000000"), QStringLiteral("长"), QStringLiteral("0"), {},
                            QStringLiteral("/m/long.wav"), QStringLiteral("30"), Mask({3}))});
    openEditor(w);
    while (offset() < 2)
        step(w);
    ASSERT_EQ(Module1().PlainRow, 0);
    const std::size_t framesBefore = frames().size();
    const qsizetype logBefore = m_folder.logLines().size();

    QTest::mouseClick(Form<Frmlist>().Command8, Qt::LeftButton);
    EXPECT_EQ(Form<Frmlist>().Command8->text(), QStringLiteral("停止(&T)"));
    ExpectPlaylistEnded(w);
    ASSERT_EQ(frames().size(), framesBefore + 1);
    EXPECT_EQ(frames().back(), kAllOff);
    EXPECT_TRUE(Form<FrmPlay>().isVisible());
    EXPECT_TRUE(callsFrom(logBefore).contains(QStringLiteral("AE_SetFileName 0 /m/a.wav")));

    // The preview plays its 3 s and nothing follows it.
    for (int k = 0; k < 6; ++k)
        step(w);
    EXPECT_FALSE(Form<FrmPlay>().Timer1Enabled());
    EXPECT_FALSE(w.scheduler().TimerPlay().isActive());
    EXPECT_EQ(callsFrom(logBefore).filter(QStringLiteral("AE_Play")).size(), 1);
    EXPECT_EQ(frames().size(), framesBefore + 1);
}

} // namespace
