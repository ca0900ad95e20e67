// The three table entries of the main window's menu through the console's real wiring, and a
// new table's way to the scheduler: made from the demo table by "新建作息表", edited, made current
// by "选择作息表", then loaded as the scheduler loads its day; and the open week view as the zone
// setup asks after it.
#include "FrmGridFakes.h"
#include "Hand.h"
#include "ModalSteps.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "TablesFolder.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include "Wiring.h"
#include "main/DayLoading.h"
#include "main/MainMenus.h"
#include "services/AmbrelBinding.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"
#include "setup/ZoneStore.h"
#include "tables/FrmAllFile.h"
#include "tables/FrmGrid.h"
#include "tables/FrmGridAccess.h"
#include "tables/FrmW.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace halvista;
using namespace halvista::test;

namespace {

class TableMenus : public ::testing::Test
{
protected:
    TableMenus()
    {
        // The row editor hides and shows the player window, which binds the audio library:
        // the stand-in's, in a program folder of its own.
        AmbrelBinding::instance().unload();
        EXPECT_TRUE(m_program.installStandIn());
        m_program.writeScript(QStringLiteral("device 系统默认输出\n"));
        SetAppDir(m_program.path());
        Module1().setStartValues();
        WireConsole();
        Show<FrmPlay>();
        SetAppDir(folder.path(QString()).chopped(1));
        m_menus = new MainMenus(*m_window.menuBar(), Module1(), MainMenus::Hooks{});
    }
    ~TableMenus() override
    {
        UnloadNow<FrmAllFile, FrmW, FrmGrid, FrmPlay>();
        Pump(20);
        Ports().reset();
        AmbrelBinding::instance().unload();
    }
    void trigger(const char* name) { m_menus->action(QString::fromLatin1(name))->trigger(); }

    ProgramFolder m_program;
    TablesFolder folder;
    ScriptedPrompts prompts;
    ScriptedFileChooser m_gridFiles;
    QMainWindow m_window;
    MainMenus* m_menus = nullptr;
};

} // namespace

TEST_F(TableMenus, ChooseAndManageShowTheChooserAfreshInTheirMode)
{
    folder.table(QStringLiteral("Week"));
    trigger("miXZB");
    ASSERT_TRUE(IsLoaded<FrmAllFile>());
    EXPECT_TRUE(Form<FrmAllFile>().isVisible());
    EXPECT_TRUE(Module1().PickDefault);
    Form<FrmAllFile>().Label1->setText(QStringLiteral("changed"));

    trigger("miCKZXB");
    EXPECT_FALSE(Module1().PickDefault);
    FrmAllFile& chooser = Form<FrmAllFile>();
    EXPECT_EQ(chooser.Label1->text(), QStringLiteral("请选择作息表"));
    ASSERT_TRUE(ClickRow(chooser.List1, 0));
    chooser.Command1_Click();
    ASSERT_TRUE(IsLoaded<FrmW>());
    EXPECT_EQ(Form<FrmW>().logic().table(), QStringLiteral("Week"));

    // A double click on the tab strip opens the row editor on the view's table and closes the view.
    Module1().EditTable = QStringLiteral("other");
    ASSERT_TRUE(DoubleClickTab(Form<FrmW>().SSTab1, 0));
    EXPECT_FALSE(IsLoaded<FrmW>());
    ASSERT_TRUE(IsRowEditorOpen());
    EXPECT_EQ(Form<FrmGrid>().Lzxb->text(), QStringLiteral("Week"));
    // "选择作息表" closes the row editor before it shows the chooser.
    trigger("miXZB");
    EXPECT_FALSE(IsRowEditorOpen());
}

TEST_F(TableMenus, NewTableFromTheDemoTableBecomesTheDayTheSchedulerLoads)
{
    QProcess lay;
    lay.start(QStringLiteral(HALVISTA_DEMO_LAY_FOLDER), {AppDir()});
    ASSERT_TRUE(lay.waitForFinished(60000));
    ASSERT_EQ(lay.exitCode(), 0);
    const QString demo = QStringLiteral("演示作息表");

    // "新建作息表": name it, copy the demo table.
    prompts.texts = {{1, QStringLiteral("期末")}};
    ModalSteps steps;
    steps.then([&](QWidget* modal) {
        auto* pick = qobject_cast<FrmAllFile*>(modal);
        if (!pick)
            return false;
        EXPECT_TRUE(ClickRow(pick->List1, demo));
        pick->Command1->click();
        return true;
    });
    trigger("miNEWB");
    ASSERT_TRUE(steps.finished());
    for (int d = 0; d < 7; ++d)
        ASSERT_EQ(folder.take(QStringLiteral("table/days/期末%1.dat").arg(d)),
                  folder.take(QStringLiteral("table/days/%1%2.dat").arg(demo).arg(d)));
    EXPECT_EQ(Module1().EditTable, QStringLiteral("期末"));

    // The row editor opened on the new table (today's weekday): the first row renamed and saved.
    ASSERT_TRUE(IsRowEditorOpen());
    FrmGridLogic& editor = Form<FrmGrid>().logic();
    EXPECT_EQ(Form<FrmGrid>().Lzxb->text(), QStringLiteral("期末"));
    editor.Command8_Click(); // from adding rows to changing them
    editor.List1_Click(0);
    editor.Text2_Change(QStringLiteral("期末起床铃"));
    editor.Command3_Click();
    editor.Command2_Click();
    const QDate today = CurrentClock().now().date();
    const int d = DayLoading::weekdayNumber(today);
    const QList<ScheduleItem> rows =
        DayFile::read(DayFile::path(QStringLiteral("期末"), d), d, DayFile::kWholeRow).rows;
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].itemName, QStringLiteral("期末起床铃"));
    EXPECT_EQ(DayFile::read(DayFile::path(demo, d), d, DayFile::kWholeRow).rows.size(), rows.size());

    // "选择作息表": make it current.
    trigger("miXZB");
    FrmAllFile& chooser = Form<FrmAllFile>();
    ASSERT_TRUE(ClickRow(chooser.List1, QStringLiteral("期末")));
    chooser.Command1_Click();
    EXPECT_EQ(DayLoading::currentTableName(), QStringLiteral("期末"));

    RowModel model;
    ZoneTables zones;
    zones.read();
    EXPECT_EQ(DayLoading(model, zones).load(today), QStringLiteral("期末"));
    ASSERT_EQ(model.DayRows, rows.size());
    EXPECT_EQ(model.Rows[0].Item.itemName, QStringLiteral("期末起床铃"));
    EXPECT_EQ(model.Rows[rows.size() - 1].Item.timeSpan.text(), rows.back().timeSpan.text());
}

// The zone setup refuses to delete zones while the week view is open: the wiring tells it.
TEST_F(TableMenus, ZoneDeletionSeesAnOpenWeekView)
{
    folder.table(QStringLiteral("Week"));
    EXPECT_FALSE(ZoneStore::zoneHoldersOpen(Ports().windows));
    Module1().EditTable = QStringLiteral("Week");
    Show<FrmW>();
    EXPECT_TRUE(ZoneStore::zoneHoldersOpen(Ports().windows));
    Form<FrmW>().Command1_Click();
    EXPECT_FALSE(ZoneStore::zoneHoldersOpen(Ports().windows));
}
