// The row editor's window over its logic: names, operator actions and what the editor
// sets itself.
#include "FrmGridFakes.h"
#include "Hand.h"
#include "UnloadNow.h"
#include "formats/ProfileFile.h"
#include "services/ConsolePorts.h"

#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "tables/FrmGrid.h"
#include "tables/FrmGridAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

const QString kTable = QStringLiteral("夏季");

// A table whose every weekday holds ten rows, and the editor's ports faked.
struct Fixture
{
    Fixture()
    {
        folder.names({QStringLiteral("教学楼"), QStringLiteral("操场"), QStringLiteral("办公楼")},
                     {QStringLiteral(",0,1,"), QStringLiteral(",2,3,"), QStringLiteral(",")});
        const QStringList names = {QStringLiteral("起床"),     QStringLiteral("早操"),     QStringLiteral("早读"),
                                   QStringLiteral("第一节课"), QStringLiteral("眼保健操"), QStringLiteral("第二节课"),
                                   QStringLiteral("午餐"),     QStringLiteral("午休"),     QStringLiteral("放学"),
                                   QStringLiteral("晚自习")};
        QList<ScheduleItem> rows;
        for (int i = 0; i < names.size(); ++i) {
            const int start = (7 + i) * 3600 + 30 * 60;
            ScheduleItem row = GridRow(TimeSpan::fromSeconds(start, 0).text(), names[i]);
            if (i % 3 == 1) {
                row.hasEndTime = QStringLiteral("1");
                row.timeSpan = TimeSpan::fromSeconds(start, start + 15 * 60);
            }
            row.groupList = GroupList::fromZones({i % 3});
            row.targetMask.setTerminal(i, true);
            rows.append(row);
        }
        for (int d = 0; d < 7; ++d)
            folder.day(kTable, d, rows);
        Ports().player = &player;
        Module1().EditTable = kTable;
    }
    ~Fixture()
    {
        UnloadNow<FrmGrid>();
        Ports().reset();
    }

    FrmGrid& open()
    {
        OpenRowEditor();
        return Form<FrmGrid>();
    }

    GridFolder folder;
    FakePlayerPort player;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
};

template <class T>
T* Named(QWidget& window, const QString& name)
{
    return window.findChild<T*>(name);
}

} // namespace

TEST(FrmGridWindow, OpensOnEditTableHidingFrmPlayAndShowsItAgainWhenClosed)
{
    Fixture fixture;
    FrmGrid& grid = fixture.open();
    EXPECT_TRUE(IsRowEditorOpen());
    EXPECT_EQ(grid.windowTitle(), QStringLiteral("作息表编辑"));
    EXPECT_FALSE(fixture.player.windowShown);
    EXPECT_EQ(Named<QLabel>(grid, QStringLiteral("Lzxb"))->text(), kTable);
    EXPECT_EQ(Named<QListWidget>(grid, QStringLiteral("List1"))->count(), 10);
    EXPECT_EQ(Named<QListWidget>(grid, QStringLiteral("List2"))->count(), 256);
    EXPECT_EQ(Named<QListWidget>(grid, QStringLiteral("List3"))->count(), 3);
    EXPECT_EQ(Named<QCheckBox>(grid, QStringLiteral("ChDY_5"))->text(), QStringLiteral("设备6"));
    EXPECT_FALSE(Named<QListWidget>(grid, QStringLiteral("List1"))->isEnabled());
    for (const char* name : {"Txt1", "Txt6", "TxtH", "TxtS", "TxtQH", "TxtQS", "TxtYL", "Text1", "Text2"})
        EXPECT_NE(Named<QLineEdit>(grid, QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"UpDown1", "UpDown2", "UpDown3", "UpDown5", "UpDown10", "UpDYL"})
        EXPECT_NE(Named<QWidget>(grid, QString::fromLatin1(name)), nullptr) << name;
    CloseRowEditor();
    EXPECT_FALSE(IsRowEditorOpen());
    EXPECT_TRUE(fixture.player.windowShown);
}

TEST(FrmGridWindow, OperatorActionsReachTheRowAndTheEditorsOwnSettingsDoNot)
{
    Fixture fixture;
    FrmGrid& grid = fixture.open();
    grid.show();
    QTest::mouseClick(grid.Command8, Qt::LeftButton);
    const ScheduleItem before = grid.logic().rows()[0];
    // Showing the next row sets every control and writes nothing back into either row.
    ASSERT_TRUE(ClickRow(grid.List1, 1));
    EXPECT_EQ(grid.logic().face().List1Current, 1);
    EXPECT_EQ(grid.logic().rows()[0], before);
    EXPECT_EQ(grid.Text2->text(), QStringLiteral("早操"));
    EXPECT_TRUE(grid.Check3->isChecked());

    QTest::mouseClick(grid.Check3, Qt::LeftButton);
    EXPECT_EQ(grid.logic().rows()[1].hasEndTime, QStringLiteral("0"));
    EXPECT_FALSE(grid.Txt[3]->isEnabled());

    // A digit typed into a time box goes into the row; any other key is refused.
    grid.Txt[0]->setFocus();
    grid.Txt[0]->selectAll();
    QTest::keyClicks(grid.Txt[0], QStringLiteral("9"));
    EXPECT_EQ(grid.logic().rows()[1].timeSpan.text().left(2), QStringLiteral("09"));
    QTest::keyClick(grid.Txt[0], Qt::Key_Backspace);
    EXPECT_EQ(fixture.prompts.lastNotice(), QStringLiteral("要输入数字"));
    EXPECT_EQ(grid.Txt[0]->text(), QStringLiteral("9"));
    QTest::mouseClick(grid.TimeArrows[0].up, Qt::LeftButton);
    EXPECT_EQ(grid.Txt[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(grid.logic().rows()[1].timeSpan.text().left(2), QStringLiteral("10"));
}

TEST(FrmGridWindow, OnlyALeftButtonReleaseChangesSelectAllAndZones)
{
    Fixture fixture;
    FrmGrid& grid = fixture.open();
    grid.show();
    QTest::mouseClick(grid.Command8, Qt::LeftButton);
    const TargetMask mask = grid.logic().rows()[0].targetMask;
    QTest::mouseClick(grid.Cc, Qt::RightButton);
    EXPECT_EQ(grid.logic().rows()[0].targetMask, mask);
    QTest::mouseClick(grid.Cc, Qt::LeftButton);
    EXPECT_EQ(grid.logic().rows()[0].targetMask.text().left(256), QString(256, u'1'));

    // The first zone is chosen in row 1; a right click leaves it, a left click on its box clears it.
    QListWidget* zones = grid.List3;
    const QRect item = zones->visualItemRect(zones->item(0));
    const QPoint box(item.left() + item.height() / 2, item.center().y());
    QTest::mouseClick(zones->viewport(), Qt::RightButton, {}, box);
    EXPECT_EQ(grid.logic().rows()[0].groupList.text(), QStringLiteral(",0,"));
    QTest::mouseClick(zones->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(grid.logic().rows()[0].groupList.text(), QStringLiteral(","));

    // A left click anywhere on a zone's item marks or clears it, once; another button does nothing.
    const struct
    {
        int zone;
        Qt::MouseButton button;
        const char* groupList;
    } clicks[] = {{1, Qt::LeftButton, ",1,"},
                  {1, Qt::RightButton, ",1,"},
                  {2, Qt::LeftButton, ",1,2,"},
                  {1, Qt::LeftButton, ",2,"},
                  {1, Qt::MiddleButton, ",2,"}};
    for (const auto& c : clicks) {
        ASSERT_TRUE(ClickRow(zones, c.zone, c.button));
        EXPECT_EQ(grid.logic().rows()[0].groupList.text(), QString::fromLatin1(c.groupList))
            << "zone " << c.zone << " button " << c.button;
        EXPECT_EQ(zones->item(c.zone)->checkState() == Qt::Checked,
                  QString::fromLatin1(c.groupList).contains(QStringLiteral(",%1,").arg(c.zone)));
    }

    // So does a click on a terminal's name, and the mask follows.
    ASSERT_EQ(grid.logic().rows()[0].targetMask.text()[7], u'1');
    ASSERT_TRUE(ClickRow(grid.List2, 7));
    EXPECT_EQ(grid.logic().rows()[0].targetMask.text()[7], u'0');
    EXPECT_EQ(grid.L1->text(), QStringLiteral("第8号分机"));
}

TEST(FrmGridWindow, BadVolumesAndProgrammeNamesAreRefusedWhereTyped)
{
    Fixture fixture;
    FrmGrid& grid = fixture.open();
    grid.show();
    QTest::mouseClick(grid.Command8, Qt::LeftButton);
    ASSERT_TRUE(TypeInto(grid.TxtYL, QStringLiteral("90")));
    ASSERT_EQ(grid.logic().rows()[0].itemVolume, QStringLiteral("90"));
    // Each key that makes the volume bad gets the notice and is dropped: the row keeps a whole
    // number 0..100, as in the programme editors ("7.5" loses its point and leaves 75).
    const struct
    {
        const char* typed;
        const char* kept;
    } volumes[] = {{"abc", "90"}, {"-1", "90"}, {"7.5", "75"}, {"101", "10"}};
    for (const auto& c : volumes) {
        ASSERT_TRUE(TypeInto(grid.TxtYL, QStringLiteral("90")));
        fixture.prompts.notices.clear();
        ASSERT_TRUE(TypeInto(grid.TxtYL, QString::fromUtf8(c.typed)));
        EXPECT_EQ(fixture.prompts.lastNotice(), QStringLiteral("音量须为0到100的整数!")) << c.typed;
        EXPECT_EQ(grid.logic().rows()[0].itemVolume, QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(grid.TxtYL->text(), QString::fromUtf8(c.kept)) << c.typed;
    }

    // The programme box refuses a name the scheduler would cut, as it is typed.
    ASSERT_TRUE(ClickWidget(grid.Option1[1]));
    fixture.prompts.notices.clear();
    ASSERT_TRUE(TypeInto(grid.Combo2->lineEdit(), QStringLiteral("课,间")));
    EXPECT_EQ(fixture.prompts.lastNotice(), QStringLiteral("作息项的名称、节目名及文件名中不能有,{}<>等字符!"));
    EXPECT_EQ(grid.Combo2->currentText(), QStringLiteral("课间"));

    // A programme's name pasted past a line box's own maximum is taken whole, and one past the bound
    // of a stored name is refused.
    const QString longName(40000, u'n');
    ASSERT_TRUE(PasteInto(grid.Combo2->lineEdit(), longName));
    EXPECT_EQ(grid.logic().face().Combo2, longName);
    fixture.prompts.notices.clear();
    ASSERT_TRUE(PasteInto(grid.Combo2->lineEdit(), QString(ProfileFile::kWholeBytes / 2 + 1, u'名')));
    EXPECT_EQ(fixture.prompts.lastNotice(), QStringLiteral("名称太长，无法保存!"));
    EXPECT_EQ(grid.logic().face().Combo2, longName);
}

// Saves a picture of the editor with a day of ten rows, for looking at.
TEST(FrmGridWindow, Picture)
{
    const QByteArray target = qgetenv("HALVISTA_FRMGRID_PICTURE");
    Fixture fixture;
    FrmGrid& grid = fixture.open();
    grid.show();
    QTest::mouseClick(grid.Command8, Qt::LeftButton);
    ASSERT_TRUE(ClickRow(grid.List1, 4));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QPixmap picture = grid.grab();
    EXPECT_FALSE(picture.isNull());
    if (!target.isEmpty()) {
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(target)));
    }
}
