/*
 * Runs NewTableCommand against real files, with a scripted port in the place of the windows. The
 * port answers the name question and writes the choice of a source into Module1(), which is where
 * the command looks for it; nothing comes back from pickSource itself. It also records what the
 * command asked of it, so a test compares three things after a run: that record, the shared
 * PickDone flag and the files on disk.
 */
#include "QtPrinters.h"
#include "TablesFolder.h"

#include "ScopedWriteFailure.h"
#include "formats/TableFiles.h"
#include "services/SharedState.h"
#include "tables/NewTableCommand.h"

using namespace halvista;
using namespace halvista::test;

namespace {

// Plays the operator: types a name and picks a source (or none) in the chooser.
class ScriptedWindows : public NewTableCommandPort
{
public:
    std::optional<QString> name;
    // Left unset, pickSource touches no shared state, and the command goes on without a copy.
    std::optional<QString> pick; // a listed table to confirm in the chooser

    std::optional<QString> askName() override { return name; }
    void refuseName(const QString& notice) override { refusals.append(notice); }
    void pickSource() override
    {
        ++picks;
        // Read before the pick changes it: the command has to lower PickDone before it asks, or an
        // old true would pass for a choice.
        pickDoneWhilePicking = Module1().PickDone;
        if (pick) {
            Module1().PickDone = true;
            Module1().CopySrcFile = TableFiles::markerPath(*pick);
            Module1().CopySrcDays = TableFiles::dayPrefix(*pick);
        }
    }
    void reportFailure(const QString& notice) override { failures.append(notice); }
    // Reads EditTable at the moment of the call, so the command must set it before it opens the
    // editor.
    void openRowEditor() override { editorOpenedOn.append(Module1().EditTable); }

    QStringList refusals;
    QStringList failures;
    QStringList editorOpenedOn;
    int picks = 0;
    // Starts as true so that a test expecting false also fails when pickSource was never called.
    bool pickDoneWhilePicking = true;
};

} // namespace

TEST(NewTableCommand, RefusedOrCancelledNameCreatesNothing)
{
    TablesFolder folder;
    folder.table(QStringLiteral("Week"));
    const QStringList before = folder.allFiles();
    for (const std::optional<QString>& name : {std::optional<QString>(), std::optional<QString>(QStringLiteral("a/b")),
                                               std::optional<QString>(QStringLiteral("WEEK"))}) {
        ScriptedWindows windows;
        windows.name = name;
        // Raised beforehand, so the check below notices a run that lowers the flag and then stops
        // at the name.
        Module1().PickDone = true;
        NewTableCommand::run(windows, Module1());
        // The cancelled prompt (no name at all) is answered with a refusal notice too, like the
        // two bad names.
        EXPECT_EQ(windows.refusals.size(), 1);
        EXPECT_EQ(windows.picks, 0);
        EXPECT_TRUE(windows.editorOpenedOn.isEmpty());
        EXPECT_TRUE(Module1().PickDone);
    }
    EXPECT_EQ(folder.allFiles(), before);
}

TEST(NewTableCommand, WithoutCopyMakesAnEmptyTableAndOpensTheEditorOnIt)
{
    TablesFolder folder;
    ScriptedWindows windows;
    windows.name = QStringLiteral("Week");
    NewTableCommand::run(windows, Module1());
    EXPECT_FALSE(windows.pickDoneWhilePicking);
    // The flag was down during the pick and is up again afterwards, although nothing was picked.
    EXPECT_TRUE(Module1().PickDone);
    EXPECT_EQ(windows.editorOpenedOn, QStringList{QStringLiteral("Week")});
    EXPECT_EQ(folder.take(QStringLiteral("table/Week.dat")), QByteArray());
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(folder.take(QStringLiteral("table/days/Week%1.dat").arg(d)), QByteArray());
}

TEST(NewTableCommand, CopiesThePickedTable)
{
    TablesFolder folder;
    folder.table(QStringLiteral("Week"), {Row(QStringLiteral("080000000000"), QStringLiteral("早"))});
    ScriptedWindows windows;
    windows.name = QStringLiteral("Week2");
    windows.pick = QStringLiteral("Week");
    NewTableCommand::run(windows, Module1());
    EXPECT_EQ(windows.editorOpenedOn, QStringList{QStringLiteral("Week2")});
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(folder.take(QStringLiteral("table/days/Week2%1.dat").arg(d)),
                  folder.take(QStringLiteral("table/days/Week%1.dat").arg(d)));
}

TEST(NewTableCommand, FailedCopyIsReportedAndLeavesNoTable)
{
    TablesFolder folder;
    folder.table(QStringLiteral("Week"));
    const QStringList before = folder.allFiles();
    ScriptedWindows windows;
    windows.name = QStringLiteral("Week2");
    windows.pick = QStringLiteral("Week");
    {
        // Week24.dat is day 4 of table Week2, so one day file of the copy fails while its source
        // stays readable.
        ScopedWriteFailure failure(FailAt::Write, QStringLiteral("Week24.dat"));
        NewTableCommand::run(windows, Module1());
    }
    EXPECT_EQ(windows.failures, QStringList{QString::fromUtf16(kSaveFailedNotice)});
    EXPECT_TRUE(windows.editorOpenedOn.isEmpty());
    EXPECT_TRUE(Module1().PickDone);
    EXPECT_EQ(folder.allFiles(), before);
}
