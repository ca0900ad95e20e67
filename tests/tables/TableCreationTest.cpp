/*
 * Checks TableCreation::create on the files themselves. A table is eight files: a marker in table/
 * and one file for each weekday 0 to 6 in table/days/. The tests tell three outcomes apart:
 * success, Refused for a name or source that is not acceptable, and Failed for a write that went
 * wrong. After the last two the folder must look as it did before the call.
 */
#include "QtPrinters.h"
#include "TablesFolder.h"

#include "ScopedWriteFailure.h"
#include "tables/TableCreation.h"

using namespace halvista;
using namespace halvista::test;

namespace {

// Index 0 is the marker and index d + 1 is day d: for "Week", entry 0 is table/Week.dat and entry
// 5 is table/days/Week4.dat. The copy test relies on this order.
QStringList EightFiles(const QString& name)
{
    QStringList files{QStringLiteral("table/%1.dat").arg(name)};
    for (int d = 0; d < 7; ++d)
        files.append(QStringLiteral("table/days/%1%2.dat").arg(name).arg(d));
    return files;
}

} // namespace

TEST(TableCreation, WithoutSourceMakesEightEmptyFiles)
{
    TablesFolder folder;
    ASSERT_TRUE(TableCreation::create(QStringLiteral("Week"), std::nullopt).ok());
    for (const QString& file : EightFiles(QStringLiteral("Week")))
        EXPECT_EQ(folder.take(file), QByteArray()) << file.toStdString();
}

TEST(TableCreation, CopyIsByteForByteAndAMissingDayBecomesEmpty)
{
    TablesFolder folder;
    folder.put(QStringLiteral("table/Week.dat"), "marker\r\n");
    for (int d = 0; d < 7; ++d) {
        // The tail of raw bytes, odd spacing and a last line without a line end would hardly
        // survive a copy that parsed the rows and wrote them again. The day number in the text
        // shows up days that were swapped.
        if (d != 4)
            folder.put(QStringLiteral("table/days/Week%1.dat").arg(d),
                       GbkCodec::encode(QStringLiteral("[%1]\r\nnum=1\r\n%2-1=").arg(DayFile::sectionName(d)).arg(d))
                           + QByteArray("\xB2\xE2 row ; =x\r\n\r\n") + QByteArray::number(d));
    }
    ASSERT_TRUE(TableCreation::create(QStringLiteral("Week2"), QStringLiteral("Week")).ok());
    const QStringList from = EightFiles(QStringLiteral("Week"));
    const QStringList to = EightFiles(QStringLiteral("Week2"));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(to[i].toStdString());
        EXPECT_EQ(folder.take(to[i]), i == 5 ? QByteArray() : folder.take(from[i]));
    }
    // Copying must not fill the gap in the source as a side effect.
    EXPECT_FALSE(folder.exists(QStringLiteral("table/days/Week4.dat")));
}

TEST(TableCreation, RefusedNamesCreateNothing)
{
    TablesFolder folder;
    folder.table(QStringLiteral("Week"));
    TablesFolder::putFile(folder.outside(QStringLiteral("evil.dat")), "outside");
    const QStringList before = folder.allFiles();
    // "week" clashes with the existing Week because case is ignored; the others are bad as names
    // in themselves.
    for (const QString& name :
         {QStringLiteral("week"), QStringLiteral("../evil"), QStringLiteral("a/b"), QStringLiteral("A.B"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(TableCreation::create(name, QStringLiteral("Week")).kind, WriteResult::Kind::Refused);
    }
    // Nor does a source name reach outside the table folders.
    EXPECT_EQ(TableCreation::create(QStringLiteral("New"), QStringLiteral("../evil")).kind, WriteResult::Kind::Refused);
    EXPECT_EQ(folder.allFiles(), before);
}

TEST(TableCreation, LeftoverFileOfTheNameIsNeitherOverwrittenNorRemoved)
{
    TablesFolder folder;
    // There is a day file but no marker, so no table "Old" is listed, and still the name counts as
    // taken.
    folder.put(QStringLiteral("table/days/Old3.dat"), "rows of an old table");
    EXPECT_EQ(TableCreation::create(QStringLiteral("Old"), std::nullopt).kind, WriteResult::Kind::Refused);
    EXPECT_EQ(folder.take(QStringLiteral("table/days/Old3.dat")), "rows of an old table");
    EXPECT_FALSE(folder.exists(QStringLiteral("table/Old.dat")));
}

TEST(TableCreation, FailureOnTheWayLeavesNoHalfTable)
{
    TablesFolder folder;
    folder.table(QStringLiteral("Week"), {Row(QStringLiteral("080000000000"), QStringLiteral("早"))});
    const QStringList before = folder.allFiles();
    for (auto step : {FailAt::Create, FailAt::Write, FailAt::Rename}) {
        // With eight files to make, 0, 3 and 7 aim at the first, the fourth and the last.
        for (int skip : {0, 3, 7}) {
            ScopedWriteFailure failure(step, QString(), skip);
            const WriteResult result = TableCreation::create(QStringLiteral("Week2"), QStringLiteral("Week"));
            EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
            EXPECT_EQ(result.message, QString::fromUtf16(kSaveFailedNotice));
            // Compared in each round, so a leftover is reported with the step and the skip that
            // caused it.
            EXPECT_EQ(folder.allFiles(), before) << int(step) << " after " << skip;
        }
    }
}
