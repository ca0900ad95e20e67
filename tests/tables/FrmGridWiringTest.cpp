// The row editor as the console wires it: opened and closed by the other windows, the player
// window hidden while it is open, measurements and previews on the player window over the
// stand-in library, and the zone setup's refusal to delete zones while it is open.
#include "FrmGridFakes.h"
#include "ProgramFolder.h"
#include "UnloadNow.h"

#include "Wiring.h"
#include "services/AmbrelBinding.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"
#include "setup/ZoneStore.h"
#include "tables/FrmGrid.h"
#include "tables/FrmGridAccess.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

TEST(FrmGridWiring, OpenedOnEditTableBesideFrmPlayAndItsLibrary)
{
    AmbrelBinding::instance().unload();
    ProgramFolder program;
    ASSERT_TRUE(program.installStandIn());
    program.writeScript(QStringLiteral("device 系统默认输出\nfile /m/a.wav 3449\n"));
    GridFolder folder; // the data files, in a folder of their own
    folder.names({QStringLiteral("教学楼")}, {QStringLiteral(",0,")});
    ScheduleItem row = GridRow("080000000000", "a");
    row.trackPath = QStringLiteral("/m/a.wav");
    for (int d = 0; d < 7; ++d) {
        folder.day(QStringLiteral("甲"), d, {row});
        folder.day(QStringLiteral("乙"), d, {});
    }
    // The library is found in the program folder; the data stay where the editor reads them.
    const QString data = folder.path();
    SetAppDir(program.path());
    Module1() = SharedState{};
    Module1().setStartValues();
    WireConsole();
    Show<FrmPlay>();
    SetAppDir(data);
    ScriptedPrompts prompts;
    ScriptedFileChooser files;

    Module1().EditTable = QStringLiteral("甲");
    Ports().windows.openRowEditor();
    ASSERT_TRUE(IsRowEditorOpen());
    FrmGrid& grid = Form<FrmGrid>();
    EXPECT_EQ(grid.Lzxb->text(), QStringLiteral("甲"));
    EXPECT_FALSE(Form<FrmPlay>().isVisible());
    EXPECT_TRUE(ZoneStore::zoneHoldersOpen(Ports().windows));

    // Showing the row measures its track on player 0 through the library: 3449 ms is 3 s.
    grid.logic().Command8_Click();
    EXPECT_EQ(grid.logic().face().TxtQH, QStringLiteral("0"));
    EXPECT_EQ(grid.logic().face().TxtQS, QStringLiteral("03"));
    EXPECT_EQ(program.calls(QStringLiteral("AE_GetFileDuration")).size(), 1);

    // The preview shows the player window and plays the row; the stop hides it and stops player 0.
    grid.logic().Command5_Click();
    EXPECT_TRUE(Form<FrmPlay>().isVisible());
    EXPECT_EQ(Module1().PlayFrom, 1);
    EXPECT_EQ(program.calls(QStringLiteral("AE_Play")).size(), 1);
    grid.logic().Command5_Click();
    EXPECT_FALSE(Form<FrmPlay>().isVisible());
    EXPECT_FALSE(program.calls(QStringLiteral("AE_Stop")).isEmpty());

    // Another table: the open editor is closed and opened again on it.
    Module1().EditTable = QStringLiteral("乙");
    Ports().windows.openRowEditor();
    FinishDeletions();
    EXPECT_EQ(Form<FrmGrid>().Lzxb->text(), QStringLiteral("乙"));
    EXPECT_EQ(Form<FrmGrid>().logic().rows().size(), 0);

    Ports().windows.unloadRowEditor();
    FinishDeletions();
    EXPECT_FALSE(IsRowEditorOpen());
    EXPECT_TRUE(Form<FrmPlay>().isVisible());
    EXPECT_FALSE(ZoneStore::zoneHoldersOpen(Ports().windows));

    UnloadNow<FrmPlay>();
    Ports().reset();
    AmbrelBinding::instance().unload();
}
