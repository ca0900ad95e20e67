/*
 * Checks how one weekday's rows are stored in a day file and read back: a section named after the
 * weekday, a num line, then one line per row under keys such as 3-1. Expected files are spelt out
 * in bytes with Gbk() and RowBytes(), so the layout is checked apart from the reader. The rest
 * covers the limits: names that give no path, the 151 rows, the reader's buffer sizes, and saves
 * that are refused or fail and must leave the old bytes.
 */
#include "formats/DayFile.h"
#include "FailingFileWrites.h"
#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"
#include "formats/ProfileFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

using test::Gbk;
using test::TempFolder;

// The span must be one that TimeSpan::fromText accepts, since its result is dereferenced at once.
// The zone goes into both the mask and the group list, so the loss of either on the way through a
// file makes the rows unequal.
ScheduleItem Row(const char16_t* span, const QString& name, int zone)
{
    ScheduleItem row;
    row.timeSpan = *TimeSpan::fromText(span);
    row.itemName = name;
    row.trackPath = QStringLiteral("/srv/ring/bell.wav");
    row.playSecs = QStringLiteral("183");
    row.targetMask.setTerminal(zone, true);
    row.groupList = GroupList::fromZones({zone});
    return row;
}

// The line a row takes in the file, with k counted from 1: weekday 3 and k 1 give "3-1=", the row
// in GBK and a line end. The row's form comes from row.text(), so a comparison with these bytes
// checks keys, order and line ends, not that form itself.
QByteArray RowBytes(int weekday, int k, const ScheduleItem& row)
{
    return DayFile::rowKey(weekday, k).toLatin1() + '=' + GbkCodec::encode(row.text()) + "\r\n";
}

TEST(DayFile, NamesOfFilesSectionsAndKeys)
{
    // The one test here that needs the program folder; the others hand DayFile full paths in a
    // temporary folder.
    SetAppDir(QStringLiteral("/opt/hv"));
    EXPECT_EQ(DayFile::path(QStringLiteral("A"), 0), QStringLiteral("/opt/hv/table/days/A0.dat"));
    EXPECT_EQ(DayFile::path(QStringLiteral("夏季"), 6), QStringLiteral("/opt/hv/table/days/夏季6.dat"));
    // No name or weekday reaches a file outside the day folder, and no write goes to an empty path.
    for (const auto& [table, weekday] : {std::pair{u"../A", 0}, {u"a\\b", 1}, {u"", 2}, {u"A", 7}, {u"A", -1}})
        EXPECT_TRUE(DayFile::path(QString::fromUtf16(table), weekday).isEmpty()) << weekday;
    // The weekday is valid and there are no rows, so the empty path alone is the reason for the
    // refusal.
    EXPECT_EQ(DayFile::write(QString(), 0, {}).kind, WriteResult::Kind::Refused);
    const char16_t* names[] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
    // Weekdays count from Sunday as 0 to Saturday as 6, both in the section names and in the digit
    // at the end of the file name.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(DayFile::sectionName(d), QString::fromUtf16(names[d]));
    EXPECT_EQ(DayFile::sectionName(-1), QString());
    EXPECT_EQ(DayFile::sectionName(7), QString());
    EXPECT_EQ(DayFile::rowKey(3, 12), QStringLiteral("3-12"));
}

TEST(DayFile, ADayIsWrittenWholeAndReadsBack)
{
    TempFolder dir;
    const QString path = dir.path(QStringLiteral("A3.dat"));
    // Three old rows make way for two: 3-3 must go as well, not stay behind as a stray key, while
    // the section that is not a weekday's keeps its bytes.
    dir.put(QStringLiteral("A3.dat"), Gbk("[星期三]\r\nnum=3\r\n3-1=old\r\n3-2=old\r\n3-3=old\r\n[other]\r\nk=v\r\n"));
    const QList<ScheduleItem> rows = {Row(u"073000000000", QStringLiteral("早操"), 0),
                                      Row(u"120000123000", QStringLiteral("午休"), 5)};

    ASSERT_TRUE(DayFile::write(path, 3, rows).ok());
    EXPECT_EQ(dir.take(QStringLiteral("A3.dat")),
              Gbk("[星期三]\r\nnum=2\r\n") + RowBytes(3, 1, rows[0]) + RowBytes(3, 2, rows[1]) + "[other]\r\nk=v\r\n");

    // These rows are about 335 bytes each, short enough for even the smallest buffer, so all three
    // sizes must give the same result.
    for (const int buffer : {DayFile::kWholeRow, DayFile::kEditorRowBuffer, DayFile::kDisplayRowBuffer}) {
        const DayFile::Day day = DayFile::read(path, 3, buffer);
        EXPECT_EQ(day.num, 2);
        EXPECT_EQ(day.rows, rows) << buffer;
    }
    EXPECT_TRUE(DayFile::read(path, 2, DayFile::kWholeRow).rows.isEmpty()); // only its own weekday counts
}

TEST(DayFile, ADayWithoutRowsHasNoSection)
{
    TempFolder dir;
    const QString path = dir.path(QStringLiteral("A1.dat"));
    dir.put(QStringLiteral("A1.dat"),
            Gbk("[星期一]\r\nnum=1\r\n") + RowBytes(1, 1, Row(u"080000000000", QStringLiteral("r"), 1)));
    ASSERT_TRUE(DayFile::write(path, 1, {}).ok());
    // The weekday's section was all the file held, so removing it leaves no bytes, not a header
    // with num=0.
    EXPECT_EQ(dir.take(QStringLiteral("A1.dat")), QByteArray());
    EXPECT_TRUE(DayFile::read(path, 1, DayFile::kWholeRow).rows.isEmpty());

    // Missing and empty files hold no rows, and saving an empty day creates nothing.
    EXPECT_TRUE(DayFile::read(dir.path(QStringLiteral("none.dat")), 1, DayFile::kWholeRow).rows.isEmpty());
    // Succeeds although nothing is written: there is no section to take out.
    ASSERT_TRUE(DayFile::write(dir.path(QStringLiteral("none.dat")), 1, {}).ok());
    EXPECT_FALSE(dir.exists(QStringLiteral("none.dat")));
}

TEST(DayFile, MissingAndUnreadableRowsAreLeftOutAndTheRestKept)
{
    TempFolder dir;
    const ScheduleItem r1 = Row(u"080000000000", QStringLiteral("一"), 1);
    const ScheduleItem r4 = Row(u"090000000000", QStringLiteral("四"), 4);
    const ScheduleItem r5 = Row(u"100000000000", QStringLiteral("五"), 5);
    // Of the six rows that num promises, 2-2 is empty, 2-3 cannot be read and 2-6 is absent. A gap
    // must not end the reading, or 2-4 and 2-5 would be lost.
    dir.put(QStringLiteral("A2.dat"), Gbk("[星期二]\r\nnum=6\r\n") + RowBytes(2, 1, r1) + "2-2=\r\n"
                                          + "2-3=0,0800,bad time,,0,,A,1,1," + QByteArray(275, '0') + ",0,{,}<1>\r\n"
                                          + RowBytes(2, 4, r4) + RowBytes(2, 5, r5));
    const DayFile::Day day = DayFile::read(dir.path(QStringLiteral("A2.dat")), 2, DayFile::kWholeRow);
    // num stays as the file states it and is not the number of rows read; after gaps, a row's
    // place in the list no longer matches its key either, as 2-4 comes second.
    EXPECT_EQ(day.num, 6);
    EXPECT_EQ(day.rows, (QList<ScheduleItem>{r1, r4, r5}));
}

TEST(DayFile, ReadsAtMost151Rows)
{
    TempFolder dir;
    QList<ScheduleItem> rows;
    for (int k = 0; k < 151; ++k)
        rows.append(Row(u"080000000000", QString::number(k), 0));
    const QString path = dir.path(QStringLiteral("A0.dat"));
    ASSERT_TRUE(DayFile::write(path, 0, rows).ok());
    // write() takes no more than 151 rows, so the 152nd is put in through ProfileFile. It has a
    // readable text and num counts it, which leaves the reader's own limit as the only reason to
    // stop.
    ASSERT_TRUE(ProfileFile(path).writeString(u"星期日", u"num", u"152").ok());
    ASSERT_TRUE(ProfileFile(path).writeString(u"星期日", u"0-152", rows[0].text()).ok());
    EXPECT_EQ(DayFile::read(path, 0, DayFile::kWholeRow).rows.size(), 151);

    rows.append(rows[0]);
    EXPECT_EQ(DayFile::write(path, 0, rows).kind, WriteResult::Kind::Refused);
}

TEST(DayFile, ALongRowIsReadWholeOrCutAtTheReadersLimit)
{
    TempFolder dir;
    const QString path = dir.path(QStringLiteral("A4.dat"));
    // A name of 43 Chinese characters and a letter makes the row 420 bytes long.
    ScheduleItem row = Row(u"073000000000", QString(43, QChar(u'铃')) + u'x', 7);
    row.itemVolume = QStringLiteral("80");
    // Guards the set-up: the row must be longer than the display reader's 399 bytes and still fit
    // the editor's buffer, or the reads below would not differ.
    ASSERT_EQ(GbkCodec::encode(row.text()).size(), 420);
    ASSERT_TRUE(DayFile::write(path, 4, {row}).ok());

    EXPECT_EQ(DayFile::read(path, 4, DayFile::kWholeRow).rows, QList<ScheduleItem>{row});
    EXPECT_EQ(DayFile::read(path, 4, DayFile::kEditorRowBuffer).rows, QList<ScheduleItem>{row});

    // At 399 bytes the tail is gone: the mask loses its comma, the zones and the volume.
    const QList<ScheduleItem> cut = DayFile::read(path, 4, DayFile::kDisplayRowBuffer).rows;
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut[0].itemName, row.itemName);
    EXPECT_EQ(cut[0].playSecs, QStringLiteral("183"));
    // A field cut before its comma comes back empty, not as a shorter mask that would look like a
    // real choice of terminals.
    EXPECT_EQ(cut[0].targetMask.text(), QString());
    EXPECT_EQ(cut[0].groupList.text(), QString());
    EXPECT_EQ(cut[0].itemVolume, QString());
}

// The longest row the editor can save (a name and a programme of 32767 characters each, as a
// line box holds, and a long path) is still read whole.
TEST(DayFile, TheLongestRowTheEditorWritesIsReadWhole)
{
    TempFolder dir;
    const QString path = dir.path(QStringLiteral("A2.dat"));
    ScheduleItem row = Row(u"073000000000", QString(32767, QChar(u'铃')), 7);
    row.progName = QString(32767, QChar(u'节'));
    row.progKind = QStringLiteral("1");
    row.trackPath = u'/' + QString(4095, QChar(u'p'));
    // Each text takes 65534 bytes in GBK and the path 4096, so together they stay below the limit
    // for a whole line; beyond it the row could not come back complete.
    ASSERT_LT(GbkCodec::encode(row.text()).size(), ProfileFile::kWholeBytes);
    ASSERT_TRUE(DayFile::write(path, 2, {row}).ok());
    EXPECT_EQ(DayFile::read(path, 2, DayFile::kWholeRow).rows, QList<ScheduleItem>{row});
}

TEST(DayFile, RefusedAndFailedSavesLeaveTheOldFile)
{
    TempFolder dir;
    const QString path = dir.path(QStringLiteral("A5.dat"));
    const QByteArray before =
        Gbk("[星期五]\r\nnum=1\r\n") + RowBytes(5, 1, Row(u"080000000000", QStringLiteral("r"), 1));
    dir.put(QStringLiteral("A5.dat"), before);

    // A comma separates the fields of a row, so one inside a name would shift all that follow it.
    ScheduleItem bad = Row(u"090000000000", QStringLiteral("a,b"), 2);
    // The good row ahead of the bad one shows that a refusal covers the whole day, and that the
    // message counts rows from 1.
    const WriteResult refused = DayFile::write(path, 5, {Row(u"080000000000", QStringLiteral("ok"), 1), bad});
    EXPECT_EQ(refused.kind, WriteResult::Kind::Refused);
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("第2项"))) << refused.message.toStdString();
    EXPECT_EQ(DayFile::write(path, 7, {}).kind, WriteResult::Kind::Refused);

    FailingFileWrites failing(FailAt::Rename);
    EXPECT_EQ(DayFile::write(path, 5, {Row(u"100000000000", QStringLiteral("new"), 3)}, failing).kind,
              WriteResult::Kind::Failed);
    // Saving an empty day is a real write here, since the file has a section to remove, and so it
    // can fail like any other.
    EXPECT_EQ(DayFile::write(path, 5, {}, failing).kind, WriteResult::Kind::Failed);
    EXPECT_EQ(dir.take(QStringLiteral("A5.dat")), before);
}

} // namespace
} // namespace halvista
