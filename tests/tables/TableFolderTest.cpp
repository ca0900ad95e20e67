/*
 * Tests how table names and files map to each other: listing, deleting, building paths, making a
 * table current and checking a new name. A name that could lead out of the table folders gets an
 * empty path, and the operations built on names then reach no file. Results are read by their
 * emptiness in two ways: checkNewName returns a notice, empty when the name is accepted, and
 * TableFiles::remove returns the paths it could not remove.
 */
#include "QtPrinters.h"
#include "TablesFolder.h"

#include "ScopedWriteFailure.h"
#include "formats/DayFile.h"
#include "formats/TableFiles.h"
#include "tables/TableFolder.h"

#include <QDir>

using namespace halvista;
using namespace halvista::test;

TEST(TableFolder, ListsEveryFileOfTheFolderButNoFolder)
{
    TablesFolder folder;
    folder.table(QStringLiteral("演示"));
    folder.put(QStringLiteral("table/.hidden.dat"), {});
    // The extension does not matter for the listing: notes.txt is listed as "notes" and ab, which
    // has none, as "ab".
    folder.put(QStringLiteral("table/notes.txt"), "x");
    folder.put(QStringLiteral("table/ab"), {});
    folder.put(QStringLiteral("table/.Week.dat.123-4.tmp"), {}); // an interrupted write
    ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("table/archive.dat"))));

    QStringList names = TableFiles::names();
    // Sorted here so that the test does not depend on the order in which names() returns them.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral(".hidden"), QStringLiteral("ab"), QStringLiteral("notes"),
                                  QStringLiteral("演示")}));
    // Ignores case, and finds notes.txt although it is no .dat file.
    EXPECT_TRUE(TableFolder::exists(QStringLiteral("NOTES")));
    EXPECT_FALSE(TableFolder::exists(QStringLiteral("archive")));
}

TEST(TableFolder, MissingFolderListsNothing)
{
    TablesFolder folder;
    ASSERT_TRUE(QDir(folder.path(QStringLiteral("table"))).removeRecursively());
    EXPECT_TRUE(TableFiles::names().isEmpty());
}

TEST(TableFolder, DeleteRemovesExactlyTheEightFilesOfTheTable)
{
    TablesFolder folder;
    // Names that a loose pattern would mix up: the day files of A1 are A10.dat to A16.dat, which
    // begin like A1.dat, day 1 of table A. The lower-case "a" is a table of its own and has to
    // stay.
    for (const char* name : {"A", "A1", "AB", "a"})
        folder.table(QString::fromLatin1(name));
    folder.put(QStringLiteral("table/A.dat.bak"), "keep");
    // Days run from 0 to 6, so A7.dat does not belong to table A.
    folder.put(QStringLiteral("table/days/A7.dat"), "keep");
    const QStringList before = folder.allFiles();

    EXPECT_TRUE(TableFiles::remove(QStringLiteral("A")).isEmpty());

    QStringList expected = before;
    // allFiles() gives paths that start with "app/", unlike the paths handed to the fixture's
    // other methods.
    expected.removeOne(QStringLiteral("app/table/A.dat"));
    for (int d = 0; d < 7; ++d)
        expected.removeOne(QStringLiteral("app/table/days/A%1.dat").arg(d));
    EXPECT_EQ(folder.allFiles(), expected);
}

TEST(TableFolder, DeleteOfAHalfTableRemovesWhatThereIsAndKeepsFolders)
{
    TablesFolder folder;
    folder.put(QStringLiteral("table/H.dat"), {});
    folder.day(QStringLiteral("H"), 2, {});
    // A folder where the file of day 3 would be: it cannot be removed as a file, so its path comes
    // back.
    ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("table/days/H3.dat"))));

    const QStringList left = TableFiles::remove(QStringLiteral("H"));
    // The days that never existed (0, 1, 4, 5 and 6) are not reported as left over.
    EXPECT_EQ(left, QStringList{folder.path(QStringLiteral("table/days/H3.dat"))});
    EXPECT_FALSE(folder.exists(QStringLiteral("table/H.dat")));
    EXPECT_FALSE(folder.exists(QStringLiteral("table/days/H2.dat")));
}

TEST(TableFolder, NamesWithPathSeparatorsReachNoFile)
{
    TablesFolder folder;
    // Files a traversal would hit: beside the program folder and in it.
    TablesFolder::putFile(folder.outside(QStringLiteral("x.dat")), "outside");
    folder.put(QStringLiteral("x.dat"), "app");
    folder.put(QStringLiteral("data/x0.dat"), "data");
    const QStringList before = folder.allFiles();

    // Seen from table/, "../../x" would lead to the x.dat beside the program folder and "../x" to
    // the one in it. The backslash form, an absolute path, the empty name and a name with a null
    // character are refused as well.
    for (const QString& name : {QStringLiteral("../../x"), QStringLiteral("../x"), QStringLiteral("..\\x"),
                                QStringLiteral("a/b"), QStringLiteral("/tmp/x"), QStringLiteral("..") + QChar(u'/'),
                                QString(), QStringLiteral("x") + QChar(u'\0')}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(TableFiles::markerPath(name).isEmpty());
        EXPECT_TRUE(DayFile::path(name, 0).isEmpty());
        // An empty list is also what a successful delete returns, so the comparison of the files
        // after the loop is the real proof here.
        EXPECT_TRUE(TableFiles::remove(name).isEmpty());
        EXPECT_FALSE(TableFolder::makeCurrent(name).ok());
        EXPECT_FALSE(TableFolder::checkNewName(name).isEmpty());
    }
    EXPECT_EQ(folder.allFiles(), before);
    // Dots alone are names like any other: they stay inside the table folders.
    EXPECT_EQ(TableFiles::markerPath(QStringLiteral("..")), folder.path(QStringLiteral("table/...dat")));
    // The day digit follows the name directly: ".." and 6 give "..6.dat".
    EXPECT_EQ(DayFile::path(QStringLiteral(".."), 6), folder.path(QStringLiteral("table/days/..6.dat")));
}

TEST(TableFolder, MarkerPathGivesBackItsTableName)
{
    TablesFolder folder;
    EXPECT_EQ(TableFiles::nameOfMarker(TableFiles::markerPath(QStringLiteral("演示"))), QStringLiteral("演示"));
    // None of these three is a marker: a day file, a file of another folder, and a file with
    // nothing before its extension.
    EXPECT_EQ(TableFiles::nameOfMarker(folder.path(QStringLiteral("table/days/A0.dat"))), std::nullopt);
    EXPECT_EQ(TableFiles::nameOfMarker(folder.path(QStringLiteral("data/A.dat"))), std::nullopt);
    EXPECT_EQ(TableFiles::nameOfMarker(folder.path(QStringLiteral("table/.dat"))), std::nullopt);
}

TEST(TableFolder, MakeCurrentWritesTheOneLineWhole)
{
    TablesFolder folder;
    folder.put(QStringLiteral("data/defb.dat"), "old.dat\r\n");
    // No table of this name was made in the test: makeCurrent judges the name and does not look
    // for the table.
    ASSERT_TRUE(TableFolder::makeCurrent(QStringLiteral("考试作息表")).ok());
    EXPECT_EQ(folder.take(QStringLiteral("data/defb.dat")), GbkCodec::encode(QStringLiteral("考试作息表.dat\r\n")));

    {
        ScopedWriteFailure failure(FailAt::Write, QStringLiteral("defb.dat"));
        const WriteResult result = TableFolder::makeCurrent(QStringLiteral("B"));
        EXPECT_EQ(result.kind, WriteResult::Kind::Failed);
        EXPECT_EQ(result.message, QString::fromUtf16(kSaveFailedNotice));
    }
    // The current table's file cuts names at "." and ",": such a table cannot become current.
    for (const QString& name : {QStringLiteral("A.B"), QStringLiteral("A,B"), QStringLiteral("A\"B")})
        EXPECT_EQ(TableFolder::makeCurrent(name).kind, WriteResult::Kind::Refused) << name.toStdString();
    // Neither the failed write nor the three refusals may cost the line written before them.
    EXPECT_EQ(folder.take(QStringLiteral("data/defb.dat")), GbkCodec::encode(QStringLiteral("考试作息表.dat\r\n")));
}

TEST(TableFolder, NewNameChecks)
{
    TablesFolder folder;
    folder.table(QStringLiteral("Week"));
    const QString pathNotice = QStringLiteral("作息表名不能为空及\\/:*?<>|,.等字符!");
    struct Case
    {
        QString name;
        QString notice; // empty: accepted; "*": any other notice
    };
    // The first twelve cases share one notice: the empty name and eleven characters, among them
    // the double quote, which the notice text does not list. "week" and "WEEK" clash with Week,
    // and the next two hold a line break and a character GBK has no code for. Spaces are refused
    // at either end but accepted inside a name.
    const Case cases[] = {
        {QString(), pathNotice},
        {QStringLiteral("a/b"), pathNotice},
        {QStringLiteral("a\\b"), pathNotice},
        {QStringLiteral("a:b"), pathNotice},
        {QStringLiteral("a*b"), pathNotice},
        {QStringLiteral("a?b"), pathNotice},
        {QStringLiteral("a<b"), pathNotice},
        {QStringLiteral("a>b"), pathNotice},
        {QStringLiteral("a|b"), pathNotice},
        {QStringLiteral("a\"b"), pathNotice},
        {QStringLiteral("A.B"), pathNotice},
        {QStringLiteral("A,B"), pathNotice},
        {QStringLiteral("week"), QStringLiteral("*")},
        {QStringLiteral("WEEK"), QStringLiteral("*")},
        {QStringLiteral("a\nb"), QStringLiteral("*")},
        {QString::fromUtf8("表\xF0\x9F\x98\x80"), QStringLiteral("*")},
        {QStringLiteral(" 期末"), QStringLiteral("作息表名前后不能有空格!")},
        {QStringLiteral("期末 "), QStringLiteral("作息表名前后不能有空格!")},
        {QStringLiteral("Week2"), QString()},
        {QStringLiteral("期末 考试"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString notice = TableFolder::checkNewName(c.name);
        if (c.notice == u"*")
            EXPECT_FALSE(notice.isEmpty());
        else
            EXPECT_EQ(notice, c.notice);
    }
}
