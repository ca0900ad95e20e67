// The chooser and the week view on the demo's own data, laid by demo/lay-folder. With
// HALVISTA_SNAPSHOT_DIR set, the windows are also saved there as pictures.
#include "Hand.h"

#include "formats/AppPaths.h"
#include "services/Clock.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "tables/FrmAllFile.h"
#include "tables/FrmW.h"

#include "QtPrinters.h"
#include "TablesFolder.h"
#include "TestClock.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvista;

namespace {

void Snapshot(QWidget& window, const char* name)
{
    const QString dir = qEnvironmentVariable("HALVISTA_SNAPSHOT_DIR");
    if (dir.isEmpty())
        return;
    test::Pump(100);
    EXPECT_TRUE(window.grab().save(dir + u'/' + QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace

TEST(DemoTable, ChooserAndWeekViewShowTheDemoTables)
{
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    QProcess lay;
    lay.start(QStringLiteral(HALVISTA_DEMO_LAY_FOLDER), {app.path()});
    ASSERT_TRUE(lay.waitForFinished(60000));
    ASSERT_EQ(lay.exitCode(), 0) << lay.readAllStandardError().toStdString();
    SetAppDir(app.path());
    test::TestClock clock(QDateTime(QDate(2026, 12, 14), QTime(6, 0))); // a Monday
    clock.install();
    Module1().setStartValues();

    Module1().PickDefault = false;
    FrmAllFile& chooser = Show<FrmAllFile>();
    QStringList listed;
    for (int i = 0; i < chooser.List1->count(); ++i)
        listed.append(chooser.List1->item(i)->text());
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("演示作息表"), QStringLiteral("考试作息表")}));
    ASSERT_TRUE(test::ClickRow(chooser.List1, QStringLiteral("演示作息表")));
    Snapshot(chooser, "chooser");
    chooser.Command1_Click();

    ASSERT_TRUE(IsLoaded<FrmW>());
    FrmW& view = Form<FrmW>();
    view.resize(900, 600);
    EXPECT_EQ(view.SSTab1->currentIndex(), 1);
    QTableWidget* grid = view.MSF1[1];
    // 早操 plays the two-item general programme 课间音乐 between its times; 升旗仪式 is a common
    // programme that plays its main track first.
    auto line = [grid](int row) {
        QStringList cells;
        for (int c = 1; c <= 4; ++c)
            cells.append(grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return cells;
    };
    // The demo's own rows lie a few minutes after the folder was laid, so they fall anywhere among
    // the fixed rows (first near midnight, between 早操 and 升旗仪式 at seven): those are found by name.
    auto lineOf = [grid](const QString& name) {
        for (int row = 1; row < grid->rowCount(); ++row) {
            if (grid->item(row, 2) && grid->item(row, 2)->text() == name)
                return row;
        }
        return -1;
    };
    const QString audio = app.path() + QStringLiteral("/audio/");
    const int exercise = lineOf(QStringLiteral("早操"));
    ASSERT_GT(exercise, 0);
    EXPECT_EQ(line(exercise), (QStringList{QStringLiteral("07:00:00-07:30:00"), QStringLiteral("早操"),
                                           audio + QStringLiteral("march.wav"), QStringLiteral(" 0:30:00")}));
    EXPECT_EQ(line(exercise + 1), (QStringList{QString(), QString(), audio + QStringLiteral("rest.wav"), QString()}));
    const int flag = lineOf(QStringLiteral("升旗仪式"));
    ASSERT_GT(flag, exercise + 1);
    EXPECT_EQ(line(flag), (QStringList{QStringLiteral("07:40:00"), QStringLiteral("升旗仪式"),
                                       audio + QStringLiteral("march.wav"), QStringLiteral(" 0:01:10")}));
    EXPECT_EQ(line(flag + 1), (QStringList{QString(), QString(), audio + QStringLiteral("anthem.wav"), QString()}));
    EXPECT_GT(view.logic().GridLines(), view.logic().ShownRows());
    Snapshot(view, "weekview");
    ASSERT_TRUE(test::ClickTab(view.SSTab1, 3));
    Snapshot(view, "weekview-wednesday");
    test::UnloadNow<FrmW>();
    test::Pump(20);
}
