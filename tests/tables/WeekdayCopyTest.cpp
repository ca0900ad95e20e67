/*
 * Carries one weekday's rows onto another day and compares the resulting day files, usually byte
 * for byte. A copy is put into a WeekdayCopy, read back as a source with its rows and a count of
 * those left out, and that source is then handed to paste() with the target day. The WeekdayCopy
 * stands outside the views that use it, so a copy can outlive the view that made it. Each test
 * creates its TablesFolder first, because that sets the program folder under which the tables are
 * found.
 */
#include "QtPrinters.h"
#include "TablesFolder.h"

#include "ScopedWriteFailure.h"
#include "tables/FrmWLogic.h"
#include "tables/WeekdayCopy.h"

using namespace halvista;
using namespace halvista::test;

namespace {

QStringList MondayRows()
{
    QStringList rows;
    // The hour is padded to two digits so that each span keeps twelve characters: k = 1 gives
    // 080000000000 and k = 5 gives 120000000000.
    for (int k = 1; k <= 5; ++k)
        rows.append(Row(QStringLiteral("%1").arg(7 + k, 2, 10, QChar(u'0')) + QStringLiteral("0000000000"),
                        QStringLiteral("第%1节").arg(k), QStringLiteral("0"), {}, QStringLiteral("/a/%1.wav").arg(k),
                        QStringLiteral("60")));
    return rows;
}

// The text of the file, for comparing sections.
QString Text(const TablesFolder& folder, const QString& name)
{
    // A file that cannot be opened comes back as the text "<missing>", so it never compares equal
    // to an empty one.
    return GbkCodec::decode(folder.take(name));
}

} // namespace

TEST(WeekdayCopy, PastesTheRowsUnchangedAndLeavesTheSourceByteIdentical)
{
    TablesFolder folder;
    folder.table(QStringLiteral("T"));
    folder.day(QStringLiteral("T"), 1, MondayRows());
    // Wednesday starts with a row of its own, which shows that a paste replaces the day's rows and
    // does not add to them.
    folder.day(QStringLiteral("T"), 3, {Row(QStringLiteral("060000000000"), QStringLiteral("旧"))});
    const QByteArray monday = folder.take(QStringLiteral("table/days/T1.dat"));

    WeekdayCopy memory;
    FrmWLogic view(QStringLiteral("T"), memory);
    view.showDay(1);
    view.copy();
    view.showDay(3);
    const auto source = view.pasteSource();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->leftOut, 0);
    ASSERT_TRUE(view.paste(*source, 3).ok());

    EXPECT_EQ(folder.take(QStringLiteral("table/days/T1.dat")), monday);
    QString expected = QStringLiteral("[星期三]\r\nnum=5\r\n");
    const QStringList rows = MondayRows();
    // Only the key takes the target's weekday: Monday's 1-1=0,080000000000,第1节,... must come back
    // as 3-1= with the same text after the equals sign.
    for (int k = 1; k <= 5; ++k)
        expected += QStringLiteral("3-%1=%2\r\n").arg(k).arg(rows[k - 1]);
    EXPECT_EQ(Text(folder, QStringLiteral("table/days/T3.dat")), expected);
    // The shown grid holds what was written, and the scheduler's reader takes the same rows.
    EXPECT_EQ(view.ShownRows(), 5);
    // Data rows count from 1 in the cells, so the fifth row is at index 5; column 2 holds the
    // item's name.
    EXPECT_EQ(view.content().cells[5][2], QStringLiteral("第5节"));
    EXPECT_EQ(DayFile::read(DayFile::path(QStringLiteral("T"), 3), 3, DayFile::kWholeRow).rows,
              DayFile::read(DayFile::path(QStringLiteral("T"), 1), 1, DayFile::kWholeRow).rows);
}

TEST(WeekdayCopy, PasteOntoItselfAndOfAnEmptyDay)
{
    TablesFolder folder;
    folder.table(QStringLiteral("T"));
    folder.day(QStringLiteral("T"), 1, MondayRows());
    const QByteArray monday = folder.take(QStringLiteral("table/days/T1.dat"));
    WeekdayCopy memory;
    FrmWLogic view(QStringLiteral("T"), memory);
    view.showDay(1);
    view.copy();
    // Source and target are the same file here. The rows are already in memory when the write
    // begins, so the file must come out with the same bytes.
    ASSERT_TRUE(view.paste(*view.pasteSource(), 1).ok());
    EXPECT_EQ(folder.take(QStringLiteral("table/days/T1.dat")), monday);

    // An empty Sunday pasted onto Monday leaves Monday without a section.
    view.showDay(0);
    // Sunday's file holds its section line and no num key, which reads as a day without rows.
    view.copy();
    view.showDay(1);
    ASSERT_TRUE(view.paste(*view.pasteSource(), 1).ok());
    // Empty bytes mean that the file is still there with nothing in it, not even the section line;
    // a removed file would give "<missing>".
    EXPECT_EQ(folder.take(QStringLiteral("table/days/T1.dat")), QByteArray());
    EXPECT_EQ(view.ShownRows(), 0);
    EXPECT_EQ(view.GridLines(), 0);
}

TEST(WeekdayCopy, FieldsStayAsReadButANamelessGeneralProgrammeBecomesCommon)
{
    TablesFolder folder;
    folder.table(QStringLiteral("T"));
    // This mask is one character longer than the usual 275 and ends in a blank, so trimming or
    // cutting the field during the paste would show in the written row.
    const QString mask276 = QString(275, QChar(u'0')) + u' ';
    const QString mask275 = QString(274, QChar(u'0')) + u'1';
    folder.day(QStringLiteral("T"), 2,
               {Row(QStringLiteral("080000000000"), QStringLiteral("a"), QStringLiteral("2"), {}, {},
                    QStringLiteral("0"), QStringLiteral("0"), mask276),
                Row(QStringLiteral("090000000000"), QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("Noon"),
                    {}, QStringLiteral("0"), QStringLiteral("0"), mask275)});
    WeekdayCopy memory;
    memory.copy(QStringLiteral("T"), 2, 2);
    // Both source rows have kind 2. The one without a programme name must be written with kind 1,
    // while the one naming Noon keeps its 2.
    ASSERT_TRUE(WeekdayCopy::paste(*memory.readSource(), QStringLiteral("T"), 5).ok());
    const QString text = Text(folder, QStringLiteral("table/days/T5.dat"));
    EXPECT_TRUE(
        text.contains(QStringLiteral("5-1=0,080000000000,a,,1,,A,0,0,") + mask276 + QStringLiteral(",0,{,0,}<80>\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5-2=0,090000000000,b,Noon,2,,A,0,0,") + mask275
                              + QStringLiteral(",0,{,0,}<80>\r\n")));
}

TEST(WeekdayCopy, PasteReadsTheTableTheCopyWasTakenFrom)
{
    TablesFolder folder;
    folder.table(QStringLiteral("A"));
    folder.table(QStringLiteral("B"));
    folder.day(QStringLiteral("A"), 1, MondayRows());
    WeekdayCopy memory;
    {
        // The inner block destroys the first view before the second is made, so what was copied
        // can reach table B only through memory.
        FrmWLogic viewA(QStringLiteral("A"), memory);
        viewA.showDay(1);
        viewA.copy();
    }
    // The view closes; another opens on table B and pastes onto its Friday.
    FrmWLogic viewB(QStringLiteral("B"), memory);
    viewB.showDay(5);
    ASSERT_TRUE(viewB.paste(*viewB.pasteSource(), 5).ok());
    EXPECT_EQ(viewB.ShownRows(), 5);
    EXPECT_EQ(DayFile::read(DayFile::path(QStringLiteral("B"), 5), 5, DayFile::kWholeRow).rows,
              DayFile::read(DayFile::path(QStringLiteral("A"), 1), 1, DayFile::kWholeRow).rows);
    // Table A's own Friday must stay empty: the copy decides where rows are read, and the pasting
    // view decides where they are written.
    EXPECT_TRUE(DayFile::read(DayFile::path(QStringLiteral("A"), 5), 5, DayFile::kWholeRow).rows.isEmpty());
}

TEST(WeekdayCopy, NothingCopiedGoneTableAndLostRows)
{
    TablesFolder folder;
    folder.table(QStringLiteral("T"));
    WeekdayCopy memory;
    EXPECT_FALSE(memory.readSource());

    // A day that names rows it does not hold, or holds a row with a broken time.
    QStringList rows = MondayRows();
    rows[1] = Row(QStringLiteral("08xx00000000"), QStringLiteral("坏"));
    folder.day(QStringLiteral("T"), 4, rows);
    QString text = Text(folder, QStringLiteral("table/days/T4.dat"));
    // Seven rows are named but five are stored, so two keys are missing. With the row whose time
    // is broken, three are left out and four remain.
    text.replace(QStringLiteral("num=5"), QStringLiteral("num=7"));
    folder.putText(QStringLiteral("table/days/T4.dat"), text);
    memory.copy(QStringLiteral("T"), 4, 4);
    // This source is read while the table still exists, so the later paste has rows to write and
    // can be refused only because of the table.
    const auto source = memory.readSource();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->rows.size(), 4);
    EXPECT_EQ(source->leftOut, 3);
    EXPECT_TRUE(WeekdayCopy::leftOutQuestion(*source).contains(u'3'));

    const QByteArray saturday = folder.take(QStringLiteral("table/days/T6.dat"));
    // Removing the marker file alone makes the table count as gone, even though its day files are
    // still on disk.
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("table/T.dat"))));
    EXPECT_TRUE(memory.readSource()->tableGone);
    // Nor is anything pasted into a table that is gone.
    EXPECT_EQ(WeekdayCopy::paste(*source, QStringLiteral("T"), 6).kind, WriteResult::Kind::Refused);
    EXPECT_EQ(folder.take(QStringLiteral("table/days/T6.dat")), saturday);
}

TEST(WeekdayCopy, FailedWriteKeepsTheTargetAndTheShownRows)
{
    TablesFolder folder;
    folder.table(QStringLiteral("T"));
    folder.day(QStringLiteral("T"), 1, MondayRows());
    folder.day(QStringLiteral("T"), 3, {Row(QStringLiteral("060000000000"), QStringLiteral("旧"))});
    const QByteArray wednesday = folder.take(QStringLiteral("table/days/T3.dat"));
    WeekdayCopy memory;
    FrmWLogic view(QStringLiteral("T"), memory);
    view.showDay(1);
    view.copy();
    view.showDay(3);
    // The failure is set up only after the fixtures are written and names the target file, so it
    // strikes the paste at its rename step.
    ScopedWriteFailure failure(FailAt::Rename, QStringLiteral("T3.dat"));
    const WriteResult result = view.paste(*view.pasteSource(), 3);
    EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
    EXPECT_EQ(result.message, QString::fromUtf16(kSaveFailedNotice));
    EXPECT_EQ(folder.take(QStringLiteral("table/days/T3.dat")), wednesday);
    // The grid must go on showing what is on disk: the one old row, not the five that could not be
    // saved.
    EXPECT_EQ(view.ShownRows(), 1);
    EXPECT_EQ(view.content().cells[1][2], QStringLiteral("旧"));
}
