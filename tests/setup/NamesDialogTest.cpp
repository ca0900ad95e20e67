/*
 * Drives the two name-list dialogs, FrmDY for sixteen device names and FrmFenji for 256 terminal
 * names, against real files in a temporary program folder. A test puts a file in place, opens the
 * window without a modal loop, then clicks buttons and rows by object name. Answers for the input
 * dialog have to be queued in m_prompts before the click that asks for them, and notices are
 * collected there too. Results are read from the list, from the file's bytes, and by opening the
 * window a second time.
 */
#include "ScopedWriteFailure.h"
#include "formats/GbkCodec.h"
#include "services/WindowRegistry.h"
#include "setup/FrmDY.h"
#include "setup/FrmFenji.h"

#include "Hand.h"
#include "ProgramFolder.h"
#include "QtPrinters.h"
#include "ScriptedPrompts.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// Every name ends with CR LF, the last one included, which is also the form the dialogs save.
// Comparisons of whole files depend on that.
QString Lines(const QStringList& names)
{
    return names.join("\r\n") + "\r\n";
}

// Each name carries its own number, counted from one, so a list shifted by a row is noticed: row 9
// must show 分机10.
QStringList TerminalNames()
{
    QStringList names;
    for (int i = 1; i <= 256; ++i)
        names.append(QStringLiteral("分机%1").arg(i));
    return names;
}

class NamesDialogTest : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so no window outlives the folder and the
    // prompts it works with.
    void TearDown() override { UnloadNow<FrmFenji, FrmDY>(); }

    // Shows the window without blocking, so the test body itself plays the operator.
    template <class T>
    T& Open()
    {
        T& window = Form<T>();
        window.show();
        return window;
    }

    static QListWidget* List(QWidget& window) { return window.findChild<QListWidget*>("List1"); }

    static void Click(QWidget& window, const char* button)
    {
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    }

    // Selecting goes through a real click on the row, so the window's own selection handling runs.
    static void Select(QWidget& window, int row) { EXPECT_TRUE(ClickRow(List(window), row)); }

    // AsAppDir makes this folder the program folder, so the windows find their files under its
    // data directory.
    ProgramFolder m_folder{ProgramFolder::AsAppDir};
    ScriptedPrompts m_prompts;
};

} // namespace

TEST_F(NamesDialogTest, AShortDeviceFileOpensWithEmptyEntriesAndSavesSixteenLines)
{
    // Two names where sixteen are expected. The other fourteen rows must appear empty, and saving
    // writes them as empty lines.
    m_folder.put("data/dianyuan.dat", "功放\r\n投影\r\n");
    FrmDY& window = Open<FrmDY>();
    EXPECT_EQ(window.windowTitle(), "外设名称修改");
    QListWidget* list = List(window);
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->item(1)->text(), "投影");
    EXPECT_EQ(list->item(2)->text(), "");
    EXPECT_EQ(list->item(15)->text(), "");

    Click(window, "Command2");
    EXPECT_FALSE(IsLoaded<FrmDY>());
    QStringList expected{"功放", "投影"};
    while (expected.size() < 16)
        expected.append(QString());
    EXPECT_EQ(m_folder.text("data/dianyuan.dat"), Lines(expected));
}

TEST_F(NamesDialogTest, RenamingGoesThroughTheInputDialog)
{
    m_folder.put("data/dianyuan.dat", Lines(QStringList(16, "设备")));
    FrmDY& window = Open<FrmDY>();
    Click(window, "Command1"); // nothing selected: nothing asked
    EXPECT_TRUE(m_prompts.prompts.isEmpty());

    Select(window, 3);
    // The first number is the outcome of the input dialog, 1 for OK and 0 for Cancel. An empty
    // name confirmed with OK and a name that was cancelled both leave the row alone; only the
    // third answer is taken, and it is used up by the double click.
    m_prompts.texts = {{1, ""}, {0, "取消的"}, {1, "新名"}};
    Click(window, "Command1");
    Click(window, "Command1");
    EXPECT_EQ(List(window)->item(3)->text(), "设备");
    ASSERT_TRUE(DoubleClickItem(List(window), List(window)->model()->index(3, 0)));
    EXPECT_EQ(List(window)->item(3)->text(), "新名");
    EXPECT_EQ(m_prompts.prompts, QStringList(3, "外设名称修改"));
    // The input dialog is offered the row's present name each time, which is still the old one at
    // the third prompt.
    EXPECT_EQ(m_prompts.presets, (QStringList{"设备", "设备", "设备"}));

    // A name GBK cannot hold, or longer than a line of the file keeps (255 bytes), is refused at the
    // input, not saved as "?" nor left for the save to refuse.
    for (const QString& name : {QString::fromUtf8("音乐\U0001F3B5"), QString(128, u'长')}) {
        m_prompts.notices.clear();
        m_prompts.texts = {{1, name}};
        Click(window, "Command1");
        EXPECT_EQ(List(window)->item(3)->text(), "新名");
        ASSERT_EQ(m_prompts.notices.size(), 1);
        EXPECT_EQ(m_prompts.notices[0].title, "输入");
    }
    // The other side of the limit: each of these characters takes two bytes in GBK, so 127 of them
    // make 254 and fit, while 128 make 256 and do not.
    m_prompts.texts = {{1, QString(127, u'长')}};
    Click(window, "Command1");
    EXPECT_EQ(List(window)->item(3)->text(), QString(127, u'长'));
}

TEST_F(NamesDialogTest, CancelLeavesTheTerminalFileAsItWas)
{
    m_folder.put("data/fenji.dat", Lines(TerminalNames()));
    // The comparison is made on the raw bytes, so even a rewrite with equal names but different
    // line ends would show.
    const QByteArray before = m_folder.take("data/fenji.dat");
    FrmFenji& window = Open<FrmFenji>();
    EXPECT_EQ(window.windowTitle(), "分点名称");
    Select(window, 9);
    m_prompts.texts = {{1, "十号"}};
    Click(window, "Command1");
    EXPECT_EQ(m_prompts.prompts, QStringList{"请输入分点名称"});
    EXPECT_EQ(List(window)->item(9)->text(), "十号");
    Click(window, "Command3");
    EXPECT_FALSE(IsLoaded<FrmFenji>());
    EXPECT_EQ(m_folder.take("data/fenji.dat"), before);

    // The close box cancels too.
    Pump(0);
    // The window reads the file again on opening, so the renaming that was cancelled must be gone
    // from the list as well.
    FrmFenji& again = Open<FrmFenji>();
    EXPECT_EQ(List(again)->item(9)->text(), "分机10");
    again.close();
    EXPECT_FALSE(IsLoaded<FrmFenji>());
    EXPECT_EQ(m_folder.take("data/fenji.dat"), before);
}

TEST_F(NamesDialogTest, TheSelectedTerminalIsNumberedFromOne)
{
    FrmFenji& window = Open<FrmFenji>();
    QLabel* l1 = window.findChild<QLabel*>("L1");
    ASSERT_NE(l1, nullptr);
    // The label stays empty until a row is chosen, and then shows the row index plus one.
    EXPECT_EQ(l1->text(), "");
    Select(window, 0);
    EXPECT_EQ(l1->text(), "第1点分机");
    Select(window, 255);
    EXPECT_EQ(l1->text(), "第256点分机");
}

TEST_F(NamesDialogTest, SavingWithoutChangesRewritesTheSameBytes)
{
    QStringList names = TerminalNames();
    // Blanks at both ends, a comma and quotes would suffer from trimming or from CSV quoting. The
    // line must be taken and written back as plain text.
    names[4] = " 五号, \"东\" ";
    m_folder.put("data/fenji.dat", Lines(names));
    const QByteArray before = m_folder.take("data/fenji.dat");
    Click(Open<FrmFenji>(), "Command2");
    EXPECT_EQ(m_folder.take("data/fenji.dat"), before);
}

TEST_F(NamesDialogTest, NamesWithCommasQuotesAndBlanksStayInStep)
{
    m_folder.put("data/fenji.dat", Lines(TerminalNames()));
    FrmFenji& window = Open<FrmFenji>();
    Select(window, 1);
    m_prompts.texts = {{1, " 二号, \"礼堂\" "}};
    Click(window, "Command1");
    Click(window, "Command2");
    Pump(0);

    FrmFenji& again = Open<FrmFenji>();
    EXPECT_EQ(List(again)->item(1)->text(), " 二号, \"礼堂\" ");
    // The rows after the renamed one show whether its comma or quotes split the line: a split
    // would push 分机3 and the last name out of place.
    EXPECT_EQ(List(again)->item(2)->text(), "分机3");
    EXPECT_EQ(List(again)->item(255)->text(), "分机256");
}

TEST_F(NamesDialogTest, AFailedSaveKeepsTheDialogAndTheFile)
{
    m_folder.put("data/dianyuan.dat", Lines(QStringList(16, "旧")));
    const QByteArray before = m_folder.take("data/dianyuan.dat");
    FrmDY& window = Open<FrmDY>();
    Select(window, 0);
    m_prompts.texts = {{1, "新"}};
    Click(window, "Command1");
    {
        // The failure comes at the step where the new file would take the old one's name, so the
        // old content must still be there.
        ScopedWriteFailure failure(FailAt::Rename, "dianyuan.dat");
        Click(window, "Command2");
    }
    ASSERT_EQ(m_prompts.notices.size(), 1);
    EXPECT_EQ(m_prompts.notices[0].text, "无法保存数据 ");
    EXPECT_EQ(m_prompts.notices[0].title, "提示");
    EXPECT_EQ(m_prompts.notices[0].icon, QMessageBox::Warning);
    // The window stays open with the edit in its list, so the operator can save again without
    // retyping.
    EXPECT_TRUE(IsLoaded<FrmDY>());
    EXPECT_EQ(m_folder.take("data/dianyuan.dat"), before);

    // The failure ended with the block above, and the same click now succeeds and closes the
    // window.
    Click(window, "Command2");
    EXPECT_FALSE(IsLoaded<FrmDY>());
    EXPECT_TRUE(m_folder.text("data/dianyuan.dat").startsWith("新\r\n旧\r\n"));
}
