// The sound-card choice against the stand-in library's device list; files compared byte for byte.
#include "services/FrmSele.h"
#include "formats/AppPaths.h"
#include "services/AmbrelBinding.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"

#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace halvista {
namespace {

// The order matters: the first device becomes entry (1) at combo index 0, and that index is what
// whichone.txt stores.
const QString kThreeDevices = "device 系统默认输出\ndevice 内置声卡\ndevice USB 音箱\n";

class FrmSeleTest : public ::testing::Test
{
protected:
    void start(const QString& script)
    {
        // start() may run several times in one test, so the library of the previous run is dropped
        // before its files and script are replaced.
        AmbrelBinding::instance().unload();
        ASSERT_TRUE(m_folder.installStandIn());
        m_folder.writeScript(script);
        SetAppDir(m_folder.path());
        AE_Init(16); // the library lists its devices once its first player exists
    }
    void TearDown() override
    {
        // The dialog goes before the library it took its list from. The folder, a member, outlives
        // both, since the fixture is destroyed after TearDown.
        test::UnloadNow<FrmSele>();
        AmbrelBinding::instance().unload();
    }

    test::ProgramFolder m_folder;
};

TEST_F(FrmSeleTest, ListsTheDeviceLinesAsTheLibraryFormatsThem)
{
    start(kThreeDevices);
    FrmSele& dialog = Form<FrmSele>();
    QStringList entries;
    for (int i = 0; i < dialog.Combo1->count(); ++i)
        entries << dialog.Combo1->itemText(i);
    EXPECT_EQ(entries, (QStringList{"(1) 系统默认输出", "(2) 内置声卡", "(3) USB 音箱"}));
    EXPECT_EQ(dialog.windowTitle(), "声卡选择");
    // The notice is spread over three labels and reads as one sentence only in this order.
    EXPECT_EQ(dialog.Label3->text() + dialog.Label1->text() + dialog.Label2->text(),
              "注：更改声卡后必须重新启动本软件。");
    EXPECT_EQ(dialog.Command1->text(), "确定(&K)");
    EXPECT_EQ(dialog.Command2->text(), "取消(&C)");
    for (const char* name : {"Combo1", "Label3", "Label1", "Label2", "Command1", "Command2"})
        EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
    const QStringList passed = m_folder.calls("AE_GetDeviceList");
    // Comparing the whole list also proves that loading the dialog asks for the devices just once.
    EXPECT_EQ(passed, QStringList{"AE_GetDeviceList\t=2"});
}

TEST_F(FrmSeleTest, PreselectsAndStoresTheChoice)
{
    enum class Leave {
        Confirm,
        Cancel,
        CloseBox
    };
    // In stored and after, nullopt means there is no file, which differs from an empty one. A
    // preselected of -1 means no entry is selected.
    struct Case
    {
        const char* what;
        QString script;
        std::optional<QByteArray> stored;
        int pick; // -1: the operator picks nothing
        Leave leave;
        int preselected;
        std::optional<QByteArray> after;
    };
    // With three devices the valid indexes are 0 to 2. A stored 2 selects the third entry, and
    // picking the first then confirming writes 0. A stored 5 selects nothing, and confirming
    // without a selection leaves the file as it was.
    const std::vector<Case> cases = {
        {"stored 1, confirmed unchanged", kThreeDevices, "1\r\n", -1, Leave::Confirm, 1, "1\r\n"},
        {"out of range keeps the file", kThreeDevices, "5\r\n", -1, Leave::Confirm, -1, "5\r\n"},
        {"negative preselects nothing", kThreeDevices, "-1\r\n", -1, Leave::Confirm, -1, "-1\r\n"},
        {"first entry stores 0", kThreeDevices, "2\r\n", 0, Leave::Confirm, 2, "0\r\n"},
        {"no file yet: created on confirm", kThreeDevices, std::nullopt, 1, Leave::Confirm, -1, "1\r\n"},
        {"empty file: no stored choice", kThreeDevices, "", -1, Leave::Confirm, -1, ""},
        {"an item that is no number reads 0", kThreeDevices, "声卡\r\n", -1, Leave::Cancel, 0, "声卡\r\n"},
        {"no device: nothing written", "", std::nullopt, -1, Leave::Confirm, -1, std::nullopt},
        {"cancel after picking", kThreeDevices, "1\r\n", 2, Leave::Cancel, 1, "1\r\n"},
        {"close box after picking", kThreeDevices, "1\r\n", 0, Leave::CloseBox, 1, "1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.script);
        // All cases share one folder, so the file left by the previous case must go first.
        QFile::remove(m_folder.dataPath("whichone.txt"));
        if (c.stored)
            m_folder.writeFile("data/whichone.txt", *c.stored);

        FrmSele& dialog = Form<FrmSele>();
        EXPECT_EQ(dialog.Combo1->currentIndex(), c.preselected);
        if (c.pick >= 0)
            dialog.Combo1->setCurrentIndex(c.pick);
        switch (c.leave) {
        case Leave::Confirm:
            QTest::mouseClick(dialog.Command1, Qt::LeftButton);
            break;
        case Leave::Cancel:
            QTest::mouseClick(dialog.Command2, Qt::LeftButton);
            break;
        case Leave::CloseBox:
            dialog.close();
            break;
        }
        // Every way out unloads the form, so the next case loads a new one that reads its own
        // file.
        EXPECT_FALSE(IsLoaded<FrmSele>());
        // Existence is compared on its own, which tells an empty file from none.
        EXPECT_EQ(m_folder.exists("data/whichone.txt"), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(m_folder.readFile("data/whichone.txt"), *c.after);
        }
    }
}

TEST_F(FrmSeleTest, AFailedSaveSaysSoAndKeepsTheDialog)
{
    start(kThreeDevices);
    FrmSele& dialog = Form<FrmSele>();
    dialog.Combo1->setCurrentIndex(2);
    // Removed only after the dialog has loaded, so the list is complete and just the save fails.
    ASSERT_TRUE(QDir(m_folder.path() + "/data").removeRecursively());

    // Stands in for the real message box, which would block the click below until someone answered
    // it.
    test::ScriptedPrompts prompts;
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    ASSERT_EQ(prompts.notices.size(), 1);
    EXPECT_EQ(prompts.notices[0].title, "提示");
    EXPECT_EQ(prompts.notices[0].text, "无法保存数据 ");
    EXPECT_EQ(prompts.notices[0].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts.notices[0].parent, &dialog);
    EXPECT_TRUE(IsLoaded<FrmSele>()) << "the choice stays on screen for another try";
    EXPECT_FALSE(m_folder.exists("data/whichone.txt"));
}

// Needs no library or fixture, as deviceLines works on the bytes alone. Only CR LF ends a line: an
// unfinished tail is dropped, so "(1) A\r\n(2) B" gives one entry, and a lone LF stays inside its
// entry.
TEST(FrmSeleDeviceLinesTest, OnlyTextEndedByALineBreak)
{
    const std::vector<std::pair<QByteArray, QStringList>> cases = {
        {"", {}},
        {"(1) A\r\n(2) B\r\n", {"(1) A", "(2) B"}},
        {"(1) A\r\n(2) B", {"(1) A"}},
        {"(1) A\n(2) B\r\n", {"(1) A\n(2) B"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(FrmSele::deviceLines(text), lines) << text.toStdString();
}

} // namespace
} // namespace halvista
