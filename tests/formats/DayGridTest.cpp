// The grid lines of a day as the main window and the week view fill them.
#include "TempFolder.h"

#include "formats/AppPaths.h"
#include "formats/CommonProgramme.h"
#include "formats/DayGrid.h"
#include "formats/GbkCodec.h"
#include "formats/GeneralProgramme.h"
#include "main/GridFill.h"
#include "tables/WeekGrid.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

// A program folder with both programme files, set as AppDir.
class ProgrammeFolder
{
public:
    ProgrammeFolder()
    {
        EXPECT_TRUE(QDir().mkpath(m_folder.path(QStringLiteral("app/data"))));
        // The fills take rows and a reading but no folder, so this setting is what leads them to
        // the files put() writes. A test therefore creates its ProgrammeFolder before the first
        // fill and keeps it until the last.
        SetAppDir(m_folder.path(QStringLiteral("app")));
    }
    // A file of data/ in GBK; "\n" in `text` ends a line with CR LF.
    void put(const QString& name, QString text) const
    {
        // CR LF is folded to LF first, so that text which already has CR LF does not end up with
        // CR CR LF: "a\r\nb\n" becomes "a\nb\n" and then "a\r\nb\r\n". Both replacements change
        // `text` in place, which is why it is taken by value.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        // encode() returns nothing at all when a character has no GBK form, and its result is not
        // checked here. Programme text in these tests must therefore stay within GBK, or the file
        // is written empty.
        m_folder.put(QStringLiteral("app/data/") + name, GbkCodec::encode(text));
    }

private:
    TempFolder m_folder;
};

// `span` is twelve digits, the start and then the end as HHMMSS: "080000083000" runs from 08:00:00
// to 08:30:00. With the default `hasEnd` of "0" the last six digits are only filler. `kind` says
// where `prog` is looked up: "1" in cyjm.dat, "2" in ListM.dat; a "0" row plays `track` for
// `secs`.
ScheduleItem Row(const char* span, const QString& name, const char* kind, const QString& prog = {},
                 const QString& track = {}, const QString& secs = {}, const char* hasEnd = "0")
{
    ScheduleItem r;
    // value() needs a span that was accepted. "250000260000" has to pass here too, since the tests
    // use its impossible hours for a row whose length cannot be worked out.
    r.timeSpan = TimeSpan::fromText(QString::fromLatin1(span)).value();
    r.itemName = name;
    r.progKind = QString::fromLatin1(kind);
    r.progName = prog;
    r.trackPath = track;
    r.playSecs = secs;
    r.hasEndTime = QString::fromLatin1(hasEnd);
    return r;
}

// Every line with text, GridLines and LastRowSecs, one text line each.
QString Dump(const GridContent& grid)
{
    // A dash stands for no known length, which keeps it apart from a known length of 0.
    QString text = QStringLiteral("GridLines %1 LastRowSecs %2\n")
                       .arg(grid.GridLines)
                       .arg(grid.LastRowSecs ? QString::number(*grid.LastRowSecs) : QStringLiteral("-"));
    for (int line = 0; line <= GridContent::kLines; ++line) {
        const auto& cells = grid.cells[line];
        // Blank lines are left out, but the number printed before each remaining line still shows
        // where a gap was.
        if (std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.isEmpty(); }))
            continue;
        text += QString::number(line);
        // Column 0 is not printed. Columns 1 to 4 are the time, the item name, the programme or
        // track, and the length.
        for (int column = 1; column < GridContent::kColumns; ++column)
            text += u'|' + cells[column];
        text += u'\n';
    }
    return text;
}

using Cells = std::array<QString, 4>;

// Takes strings by reference so that a test can write {} for an empty cell: a second item's line
// is L({}, {}, path, {}).
Cells L(const QString& a, const QString& b, const QString& c, const QString& d)
{
    return {a, b, c, d};
}

// Leaves out column 0, so the result lines up with what L() builds and with an entry of
// sheetLines().
Cells LineOf(const GridContent& grid, int line)
{
    return {grid.cells[line][1], grid.cells[line][2], grid.cells[line][3], grid.cells[line][4]};
}

// Calls the shared fill directly with a reading of the test's choice, so single settings can be
// tried. MainGrid() instead goes the way of the main window, through a RowModel.
GridContent Fill(const QList<ScheduleItem>& rows, const GridReading& reading)
{
    QList<GridRow> shown;
    for (const ScheduleItem& row : rows)
        shown.append(GridRow::fromScheduleItem(row));
    return DayGrid::fill(shown, reading);
}

// The model wants a date. A fixed one keeps the result from depending on the day the test is run.
GridContent MainGrid(const QList<ScheduleItem>& rows)
{
    RowModel model;
    model.fill(rows, QDate(2026, 12, 16));
    return GridFill::fill(model);
}

// Programmes of every play order, odd values, and items the display readers cut.
void PutProgrammes(const ProgrammeFolder& folder)
{
    // In GBK this path takes 3 + 150 * 2 + 4 = 307 bytes, more than the 254 that a cutting reader
    // keeps.
    const QString longPath = QStringLiteral("/a/") + QString(150, QChar(u'长')) + QStringLiteral(".wav");
    // A value starts with the play order, followed by the main item and, after a star, the
    // secondary one. In an item the seconds come after the bar and two more characters, and end at
    // the volume in angle brackets: "A145<80>" is 45 seconds. The sections from [NoStar] on each
    // break this form in one way or another, such as a missing star, bar or bracket, or a number
    // with an exponent or a sign.
    folder.put(QStringLiteral("cyjm.dat"),
               QStringLiteral("[Bell]\r\nkeyval=0/a/bell.wav|A06<90>\r\n"
                              "[Eyes]\r\nkeyval=1/a/eyes.wav|A145<80>*/a/bell.wav|A06<90>\r\n"
                              "[Flag]\r\nkeyval=2/a/march.wav|A140<85>*/a/anthem.wav|M030.5<90>\r\n"
                              "[Halves]\r\nkeyval=1/a/h.wav|A02.5<80>*/a/i.wav|A00.5<90>\r\n"
                              "[Halves2]\r\nkeyval=2/a/h.wav|A13.5<80>*/a/i.wav|A01<90>\r\n"
                              "[NoStar]\r\nkeyval=1/a/only.wav|A012<80>\r\n"
                              "[NoStar2]\r\nkeyval=2/a/only.wav|A012<80>\r\n"
                              "[Odd]\r\nkeyval=7/a/x.wav|A06<90>\r\n"
                              "[Empty]\r\nkeyval=\r\n"
                              "[NoBar]\r\nkeyval=0/a/nobar.wav\r\n"
                              "[EarlyLt]\r\nkeyval=0/a/e.wav|<A17>\r\n"
                              "[EarlyLt2]\r\nkeyval=2/a/e.wav|A<17>*/a/f.wav|<A5\r\n"
                              "[Caret]\r\nkeyval=0^cd|A0123<100>\r\n"
                              "[NoLt]\r\nkeyval=0/a/nolt.wav|A044\r\n"
                              "[Exp]\r\nkeyval=0/a/exp.wav|A11e3<90>\r\n"
                              "[Neg]\r\nkeyval=2/a/n.wav|A1-30<90>*/a/m.wav|A1 12.5x<90>\r\n"
                              "[LtInPath]\r\nkeyval=0/a/<b>.wav|A121<90>\r\n"
                              "[Long]\r\nkeyval=2")
                   + longPath + QStringLiteral("|A160<90>*/a/tail.wav|A120<90>\r\n"));
    // A general programme gives its number of items in 曲目数 and the items in keyval1 upwards; an
    // item starting with ^ is an insert. [Halves] and [Odd] also exist in cyjm.dat with other
    // contents, so a row that looked in the wrong file would show it.
    QString general = QStringLiteral("[Noon]\r\n曲目数=3\r\n"
                                     "keyval1=/a/bell.wav|A06<90>\r\n"
                                     "keyval2=^收音机新闻|1100300\r\n"
                                     "keyval3=/a/rest.wav|A020.5<70>\r\n"
                                     "[Halves]\r\n曲目数=3\r\n"
                                     "keyval1=/a/a.wav|A00.5<70>\r\n"
                                     "keyval2=/a/b.wav|A01.5<70>\r\n"
                                     "keyval3=^短|11\r\n"
                                     "[Odd]\r\n曲目数=4\r\n"
                                     "keyval1=nobar\r\n"
                                     "keyval2=/a/e.wav|<A17>\r\n"
                                     "keyval3=^cd|0110x\r\n"
                                     "keyval4=/a/nolt.wav|A1-8\r\n"
                                     "[Zero]\r\n曲目数=0\r\n"
                                     "[Junk]\r\n曲目数=abc\r\n"
                                     "[LongItem]\r\n曲目数=2\r\n"
                                     "keyval1=")
                      + longPath + QStringLiteral("|A160<90>\r\nkeyval2=/a/tail.wav|A120<90>\r\n");
    // [Lost] has no keyval2 at all, while [Hollow] has the key with nothing after it. The two are
    // kept apart because a fill can treat a missing key and an empty value differently.
    general +=
        QStringLiteral("[Lost]\r\n曲目数=3\r\nkeyval1=/a/bell.wav|A06<90>\r\nkeyval3=/a/rest.wav|A020<70>\r\n"
                       "[Hollow]\r\n曲目数=3\r\nkeyval1=/a/h1.wav|A07<90>\r\nkeyval2=\r\nkeyval3=/a/h3.wav|A07<90>\r\n"
                       "[Many]\r\n曲目数=51\r\n");
    // The loop must run to the same 51 that 曲目数 promises, or the programme would count as one with
    // a lost item. arg() replaces both %1 in the text, so key and file carry the same number.
    for (int k = 1; k <= 51; ++k)
        general += QStringLiteral("keyval%1=/a/%1.wav|A010.5<90>\r\n").arg(k);
    folder.put(QStringLiteral("ListM.dat"), general);
}

// A day with a row of every kind and odd field values.
QList<ScheduleItem> RichDay()
{
    // 200 wide characters are 400 bytes in GBK, so the row also shows how a very long item name
    // comes out.
    const QString longName(200, QChar(u'名'));
    return {
        Row("080000083000", QStringLiteral("时段"), "1", QStringLiteral("Eyes"), {}, QStringLiteral("0"), "1"),
        Row("083000084500", QStringLiteral("单曲终止"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("45"), "1"),
        Row("090000000000", QStringLiteral("单曲"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("183<100>")),
        Row("090100000000", QStringLiteral("半秒"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("12.5")),
        Row("090200000000", QStringLiteral("负"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("-30")),
        Row("090300000000", QStringLiteral("字"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("abc")),
        Row("090400000000", QStringLiteral("指数"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral(" 1e5x")),
        Row("090500000000", QStringLiteral("空"), "0", {}, {}, {}),
        Row("093000000000", QStringLiteral("眼操"), "1", QStringLiteral("Eyes")),
        Row("094000000000", QStringLiteral("升旗"), "1", QStringLiteral("Flag")),
        Row("095000000000", QStringLiteral("铃"), "1", QStringLiteral("Bell")),
        Row("095100000000", QStringLiteral("半1"), "1", QStringLiteral("Halves")),
        Row("095200000000", QStringLiteral("半2"), "1", QStringLiteral("Halves2")),
        Row("095300000000", QStringLiteral("无星1"), "1", QStringLiteral("NoStar")),
        Row("095400000000", QStringLiteral("无星2"), "1", QStringLiteral("NoStar2")),
        Row("095500000000", QStringLiteral("早小于"), "1", QStringLiteral("EarlyLt")),
        Row("095600000000", QStringLiteral("早小于2"), "1", QStringLiteral("EarlyLt2")),
        Row("095700000000", QStringLiteral("插"), "1", QStringLiteral("Caret")),
        Row("095800000000", QStringLiteral("无小于"), "1", QStringLiteral("NoLt")),
        Row("095900000000", QStringLiteral("指"), "1", QStringLiteral("Exp")),
        Row("095910000000", QStringLiteral("负常"), "1", QStringLiteral("Neg")),
        Row("095920000000", QStringLiteral("路径"), "1", QStringLiteral("LtInPath")),
        Row("095930000000", QStringLiteral("无竖"), "1", QStringLiteral("NoBar")),
        Row("100000000000", QStringLiteral("无"), "1", QStringLiteral("Gone")),
        Row("101000000000", QStringLiteral("怪"), "1", QStringLiteral("Odd")),
        Row("101100000000", QStringLiteral("空值"), "1", QStringLiteral("Empty")),
        Row("102000000000", longName, "1", QStringLiteral("Long")),
        Row("103000104500", QStringLiteral("常终止"), "1", QStringLiteral("Flag"), {}, {}, "1"),
        Row("110000000000", QStringLiteral("午间"), "2", QStringLiteral("Noon")),
        Row("110100000000", QStringLiteral("半"), "2", QStringLiteral("Halves")),
        Row("110200000000", QStringLiteral("怪般"), "2", QStringLiteral("Odd")),
        Row("110300000000", QStringLiteral("长项"), "2", QStringLiteral("LongItem")),
        Row("110400113000", QStringLiteral("般终止"), "2", QStringLiteral("Noon"), {}, {}, "1"),
        Row("120000000000", QStringLiteral("零"), "2", QStringLiteral("Zero")),
        Row("120100000000", QStringLiteral("乱数"), "2", QStringLiteral("Junk")),
        Row("130000000000", QStringLiteral("没了"), "2", QStringLiteral("Nothing")),
        Row("140000000000", QStringLiteral("别类"), "3", QStringLiteral("Bell"), QStringLiteral("/a/k.wav")),
        Row("140100000000", QStringLiteral("空类"), "", {}, QStringLiteral("/a/k.wav"), QStringLiteral("9")),
        Row("140200000000", QStringLiteral("终止2"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("8"), "2"),
        Row("233000003000", QStringLiteral("跨夜"), "3", {}, {}, {}, "1"),
        Row("250000260000", QStringLiteral("错时"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("7"), "1"),
    };
}

// A day whose general programmes run past the grid's last line, ending on `last`.
QList<ScheduleItem> LongDay(const ScheduleItem& last)
{
    QList<ScheduleItem> rows;
    for (int i = 0; i < 4; ++i)
        rows.append(Row(QString::number(10 + i).toLatin1() + "0000000000", QStringLiteral("长%1").arg(i), "2",
                        QStringLiteral("Many")));
    rows.append(last);
    return rows;
}

// `name` goes into the "==" headings of the golden text, so renaming a day changes what the
// comparison expects.
struct Day
{
    const char* name;
    QList<ScheduleItem> rows;
};

// The golden file holds the days in this order, and a day added or moved here shifts the lines
// after it. The long days differ only in what comes after the four big programmes, which is where
// the two windows may part.
QList<Day> Days()
{
    return {
        {"rich", RichDay()},
        {"lost",
         {Row("080000000000", QStringLiteral("铃"), "1", QStringLiteral("Bell")),
          Row("090000000000", QStringLiteral("缺"), "2", QStringLiteral("Lost")),
          Row("100000000000", QStringLiteral("后"), "1", QStringLiteral("Bell"))}},
        {"long", LongDay(Row("150000000000", QStringLiteral("尾"), "2", QStringLiteral("Many")))},
        {"long end", LongDay(Row("150000153000", QStringLiteral("尾"), "2", QStringLiteral("Many"), {}, {}, "1"))},
        {"long lost", LongDay(Row("150000000000", QStringLiteral("尾"), "2", QStringLiteral("Lost")))},
        {"long single",
         LongDay(Row("150000000000", QStringLiteral("尾"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("61")))},
        // Past the grid the main window only looks for an item, so an empty one does not end its fill.
        {"long hollow",
         LongDay(Row("150000000000", QStringLiteral("空项"), "2", QStringLiteral("Hollow")))
             << Row("160000000000", QStringLiteral("尾"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("5"))},
        {"hollow",
         {Row("150000000000", QStringLiteral("空项"), "2", QStringLiteral("Hollow")),
          Row("160000000000", QStringLiteral("尾"), "0", {}, QStringLiteral("/a/s.wav"), QStringLiteral("5"))}},
        {"empty", {}},
    };
}

} // namespace

// Both grids of every day, cell for cell, against what they showed before the fill was shared.
TEST(DayGrid, BothGridsKeepTheirLines)
{
    ProgrammeFolder folder;
    PutProgrammes(folder);
    QString actual;
    for (const Day& day : Days()) {
        // Each window is filled through its own entry point and not with a reading picked here, so
        // a wrong choice of reading in either one shows up as well.
        actual += QStringLiteral("== %1, main window\n").arg(QString::fromLatin1(day.name)) + Dump(MainGrid(day.rows));
        actual +=
            QStringLiteral("== %1, week view\n").arg(QString::fromLatin1(day.name)) + Dump(WeekGrid::fill(day.rows));
    }
    // QStringLiteral accepts nothing but a string literal, so the macro has to expand to a quoted
    // path.
    QFile golden(QStringLiteral(DAY_GRID_GOLDEN));
    // Without the file there is nothing to compare, so the test stops here. It is opened without
    // text mode: its lines must end in a plain LF as Dump() writes them, since a CR would make
    // them differ.
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(golden.readAll());
    if (actual != expected) {
        // The whole text is left in the working directory for a diff against the golden file,
        // because the loop below stops at the first line that differs. If it cannot be written,
        // the comparison still runs.
        QFile out(QStringLiteral("DayGrid.actual"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    const QStringList got = actual.split(u'\n');
    const QStringList want = expected.split(u'\n');
    // value() gives an empty string past the end of a list, so texts of different length can be
    // walked to the end of the longer one without an index out of range.
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
        ASSERT_EQ(got.value(i), want.value(i)) << "line " << i + 1;
}

namespace {

// Common programmes of each play order and general programmes with items, an insert and lost items.
void PutProgrammes(const ProgrammeFolder& folder, const QString& general)
{
    // The fractions test the rounding of the shown length: 30.4 shows as 30 seconds, and 30.5 + 10
    // = 40.5 as 40. The 7 in [坏] is no play order, which makes that programme unreadable as a
    // whole.
    folder.put(QStringLiteral("cyjm.dat"),
               QStringLiteral("[单曲]\nkeyval=0/m/main.mp3|A130.4<90>\n"
                              "[副先]\nkeyval=1/m/main.mp3|A130.5<90>*/m/second.mp3|A110<80>\n"
                              "[主先]\nkeyval=2/m/main.mp3|A130<90>*/m/second.mp3|A110<80>\n"
                              "[坏]\nkeyval=7/m/x.mp3|A11<1>\n"));
    folder.put(QStringLiteral("ListM.dat"), general);
}

// The items of [三项] last 20, 45 and 5 seconds, 70 together, where the 45 come from the insert's
// "110045". [缺项] has a keyval3 that must not show, because keyval2 before it is missing.
const QString kGeneral = QStringLiteral("[三项]\n曲目数=3\nkeyval1=/m/one.mp3|A120<90>\nkeyval2=^收音机新闻|110045\n"
                                        "keyval3=/m/three.mp3|A05<90>\n"
                                        "[缺项]\n曲目数=5\nkeyval1=/m/only.mp3|A17<90>\nkeyval3=/m/c.mp3|A17<90>\n"
                                        "[空]\n曲目数=0\n");

// Five rows of the general programme `programmes[i]` each, from 10:00 an hour apart.
QList<ScheduleItem> GeneralDay(const QStringList& programmes)
{
    QList<ScheduleItem> rows;
    // The hour is 10 + i, so up to fourteen programmes stay within one day.
    for (int i = 0; i < programmes.size(); ++i)
        rows.append(
            Row(QString::number(10 + i).toLatin1() + "0000000000", QStringLiteral("行%1").arg(i), "2", programmes[i]));
    return rows;
}

} // namespace

TEST(DayGrid, LinesTextsAndLengthsForEveryKind)
{
    ProgrammeFolder folder;
    PutProgrammes(folder, kGeneral);
    // The rows are not in order of time: 15:00 follows 23:30, and the grid must keep them as
    // given. The unreadable programme has to stay last for the check of LastRowSecs at the end.
    const QList<ScheduleItem> rows = {
        Row("080000083000", QStringLiteral("有终止"), "0", {}, QStringLiteral("/m/a.mp3"), QStringLiteral("45"), "1"),
        Row("090000000000", QStringLiteral("单曲行"), "0", {}, QStringLiteral("/m/b.mp3"), QStringLiteral("75")),
        Row("100000000000", QStringLiteral("常用0"), "1", QStringLiteral("单曲")),
        Row("110000000000", QStringLiteral("常用1"), "1", QStringLiteral("副先")),
        Row("120000000000", QStringLiteral("常用2"), "1", QStringLiteral("主先")),
        Row("130000000000", QStringLiteral("一般"), "2", QStringLiteral("三项")),
        Row("140000000000", QStringLiteral("无节目"), "2", QStringLiteral("没有")),
        Row("141000000000", QStringLiteral("空节目"), "2", QStringLiteral("空")),
        Row("233000003000", QStringLiteral("跨夜"), "3", {}, {}, {}, "1"),
        Row("150000000000", QStringLiteral("坏常用"), "1", QStringLiteral("坏")),
    };
    // One entry for each grid line, so ten rows give fourteen lines; time, name and length stand
    // only on a row's first line. A general programme that is not in the file has the length 0,
    // while the unreadable common one leaves the cell blank.
    const QList<Cells> expected = {
        L(QStringLiteral("08:00:00-08:30:00"), QStringLiteral("有终止"), QStringLiteral("/m/a.mp3"),
          QStringLiteral(" 0:30:00")),
        L(QStringLiteral("09:00:00"), QStringLiteral("单曲行"), QStringLiteral("/m/b.mp3"), QStringLiteral(" 0:01:15")),
        L(QStringLiteral("10:00:00"), QStringLiteral("常用0"), QStringLiteral("/m/main.mp3"),
          QStringLiteral(" 0:00:30")),
        // Order 1 shows the secondary item first.
        L(QStringLiteral("11:00:00"), QStringLiteral("常用1"), QStringLiteral("/m/second.mp3"),
          QStringLiteral(" 0:00:40")),
        L({}, {}, QStringLiteral("/m/main.mp3"), {}),
        L(QStringLiteral("12:00:00"), QStringLiteral("常用2"), QStringLiteral("/m/main.mp3"),
          QStringLiteral(" 0:00:40")),
        L({}, {}, QStringLiteral("/m/second.mp3"), {}),
        L(QStringLiteral("13:00:00"), QStringLiteral("一般"), QStringLiteral("/m/one.mp3"), QStringLiteral(" 0:01:10")),
        L({}, {}, QStringLiteral("^收音机新闻"), {}),
        L({}, {}, QStringLiteral("/m/three.mp3"), {}),
        L(QStringLiteral("14:00:00"), QStringLiteral("无节目"), {}, QStringLiteral(" 0:00:00")),
        L(QStringLiteral("14:10:00"), QStringLiteral("空节目"), {}, QStringLiteral(" 0:00:00")),
        // An end before the start lies on the next date.
        L(QStringLiteral("23:30:00-00:30:00"), QStringLiteral("跨夜"), {}, QStringLiteral(" 1:00:00")),
        L(QStringLiteral("15:00:00"), QStringLiteral("坏常用"), {}, {}),
    };
    // The rows avoid what the two readings treat differently, so one list of expected lines serves
    // both.
    for (const GridReading& reading : {GridReading::mainWindow(), GridReading::weekView()}) {
        SCOPED_TRACE(reading.keepsLastRowSecs ? "main window" : "week view");
        const GridContent grid = Fill(rows, reading);
        // This has to be an ASSERT: with more grid lines than expected ones, the loop below would
        // index past the end of `expected`.
        ASSERT_EQ(grid.GridLines, expected.size());
        for (int line = 1; line <= grid.GridLines; ++line)
            EXPECT_EQ(LineOf(grid, line), expected[line - 1]) << "line " << line;
        EXPECT_EQ(grid.sheetLines(), expected);
        // The last row's programme cannot be read: no length of it is known.
        EXPECT_FALSE(grid.LastRowSecs);
    }
}

TEST(DayGrid, TheLastRowsLengthAndALostItem)
{
    ProgrammeFolder folder;
    PutProgrammes(folder, kGeneral);
    const GridReading main = GridReading::mainWindow();

    // A general programme last: the sum of its items, the insert included.
    GridContent g = Fill({Row("130000000000", QStringLiteral("一般"), "2", QStringLiteral("三项"))}, main);
    // An empty LastRowSecs is not equal to any number, so this also proves that a length was kept.
    EXPECT_EQ(g.LastRowSecs, 70);
    // A length past 32 bits is held at the largest, as its cell shows it.
    GridContent huge = Fill(
        {Row("130000000000", QStringLiteral("长"), "0", {}, QStringLiteral("/m/a.mp3"), QStringLiteral("99999999999"))},
        main);
    EXPECT_EQ(huge.LastRowSecs, 2147483647);
    // 596523 * 3600 + 14 * 60 + 7 = 2147483647. The hours are not wrapped at a day, and the
    // leading space stays even when they have six digits.
    EXPECT_EQ(huge.cells[1][4], QStringLiteral(" 596523:14:07"));
    // The week view keeps no length.
    EXPECT_FALSE(
        Fill({Row("130000000000", QStringLiteral("一般"), "2", QStringLiteral("三项"))}, GridReading::weekView())
            .LastRowSecs);

    // With an end time the span counts, whatever the programme.
    g = Fill({Row("080000083000", QStringLiteral("x"), "2", QStringLiteral("三项"), {}, {}, "1")}, main);
    // 30 minutes are 1800 seconds; the 70 seconds of the programme's items play no part.
    EXPECT_EQ(g.LastRowSecs, 1800);
    EXPECT_EQ(g.cells[1][4], QStringLiteral(" 0:30:00"));

    // A missing second key of five: the first item shows, and nothing after it; the lines it
    // did fill are what a printed sheet takes.
    for (const GridReading& reading : {main, GridReading::weekView()}) {
        g = Fill({Row("080000000000", QStringLiteral("铃"), "1", QStringLiteral("单曲")),
                  Row("090000000000", QStringLiteral("缺"), "2", QStringLiteral("缺项")),
                  Row("100000000000", QStringLiteral("后"), "0", {}, QStringLiteral("/m/b.mp3"), QStringLiteral("5"))},
                 reading);
        // The length stays blank although the item shown has 7 seconds, because the total of a
        // programme with a lost item is not known.
        EXPECT_EQ(LineOf(g, 2), L(QStringLiteral("09:00:00"), QStringLiteral("缺"), QStringLiteral("/m/only.mp3"), {}));
        EXPECT_EQ(LineOf(g, 3), Cells{});
        // The bell and the first item make two lines. The row at 10:00 is never reached, which is
        // also why no last length is known.
        EXPECT_EQ(g.GridLines, 2);
        EXPECT_EQ(g.sheetLines().size(), 2);
        EXPECT_FALSE(g.LastRowSecs);
    }

    // A day without rows: nothing but the headers.
    g = Fill({}, main);
    EXPECT_EQ(g.GridLines, 0);
    EXPECT_FALSE(g.LastRowSecs);
}

TEST(DayGrid, RowsPastTheLastLine)
{
    ProgrammeFolder folder;
    QString list = QStringLiteral("[长]\n曲目数=60\n");
    // An item of "A12" lasts 2 seconds, so a whole programme lasts 60 * 2 = 120 seconds, the
    // 0:02:00 expected below.
    for (int k = 1; k <= 60; ++k)
        list += QStringLiteral("keyval%1=/m/x%1.mp3|A12<90>\n").arg(k);
    // kGeneral is appended because the second fill in the loop needs its [缺项].
    folder.put(QStringLiteral("ListM.dat"), list + kGeneral);
    const QString full = QStringLiteral("长");

    // Four rows of 60 items fill the grid's 199 lines; what follows never shows.
    struct Case
    {
        const char* reading;
        GridReading how;
        int gridLines;
    };
    // Five rows of 60 items make 300 lines. The main window's count stops at the 199 the grid can
    // hold, while the week view's goes on to the full 300.
    const QList<Case> cases = {
        {"main window: the lines the grid holds", GridReading::mainWindow(), GridContent::kLines},
        {"week view: every line", GridReading::weekView(), 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        GridContent g = Fill(GeneralDay({full, full, full, full, full}), c.how);
        EXPECT_EQ(g.GridLines, c.gridLines);
        EXPECT_EQ(g.cells[181][1], QStringLiteral("13:00:00"));
        EXPECT_EQ(g.cells[181][4], QStringLiteral(" 0:02:00"))
            << "a row that starts on the grid shows its whole length";
        EXPECT_EQ(g.cells[199][3], QStringLiteral("/m/x19.mp3"));
        // A printed sheet takes what the grid holds, even where GridLines says 300.
        EXPECT_EQ(g.sheetLines().size(), GridContent::kLines);
        // A programme that lost an item past the grid still ends the fill there.
        g = Fill(GeneralDay({full, full, full, full, QStringLiteral("缺项"), full}), c.how);
        // Four full rows make 240 lines and the one item before the gap makes 241; the full row
        // after it adds nothing. The main window's count is still held at 199.
        EXPECT_EQ(g.GridLines, std::min(c.gridLines, 241));
        EXPECT_FALSE(g.LastRowSecs);
    }
    // The main window's last row lies past the grid, yet all its items count.
    EXPECT_EQ(Fill(GeneralDay({full, full, full, full, full}), GridReading::mainWindow()).LastRowSecs, 120);
}

TEST(DayGrid, EveryFillReadsTheProgrammeFilesAsTheyStandThen)
{
    ProgrammeFolder folder;
    PutProgrammes(folder, kGeneral);
    const QList<ScheduleItem> rows = {Row("130000000000", QStringLiteral("一般"), "2", QStringLiteral("三项"))};
    // This first fill matters: had it left anything cached, the fill after the save would still
    // show one.mp3.
    EXPECT_EQ(Fill(rows, GridReading::mainWindow()).cells[1][3], QStringLiteral("/m/one.mp3"));
    // Saved meanwhile by the programme editor (section and key names match without regard to case).
    folder.put(QStringLiteral("ListM.dat"),
               QStringLiteral(
                   "[三项]\n曲目数=1\nKEYVAL1=/m/new.mp3|A19<90>\n[三项]\n曲目数=1\nkeyval1=/m/later.mp3|A11<1>\n"));
    const GridContent g = Fill(rows, GridReading::mainWindow());
    // Of two sections with the same name the first one counts, so new.mp3 with its 9 seconds wins
    // over later.mp3 with 1.
    EXPECT_EQ(g.cells[1][3], QStringLiteral("/m/new.mp3"));
    EXPECT_EQ(g.LastRowSecs, 9);
}

// Each difference between the two readings, alone: one row, its length or programme cell with
// the difference off and on.
TEST(DayGrid, EachReadingDifference)
{
    ProgrammeFolder folder;
    const QString longPath = QStringLiteral("/a/") + QString(150, QChar(u'长')) + QStringLiteral(".wav");
    folder.put(QStringLiteral("cyjm.dat"), QStringLiteral("[Halves]\nkeyval=1/a/h.wav|A02.5<80>*/a/i.wav|A00.5<90>\n"
                                                          "[EarlyLt]\nkeyval=0/a/e.wav|<A17>\n"
                                                          "[Long]\nkeyval=0")
                                               + longPath + QStringLiteral("|A160<90>\n"));
    folder.put(QStringLiteral("ListM.dat"),
               QStringLiteral("[Long]\n曲目数=1\nkeyval1=") + longPath + QStringLiteral("|A160<90>\n"));
    // In the general item 3 + 125 * 2 = 253 bytes are used, and the one left cannot hold a wide
    // character. In the common value the play order in front takes that byte, so both are cut at
    // the same place.
    const QString cut = longPath.first(3 + 125); // what fits in 254 bytes: "/a/" and 125 wide characters

    struct Case
    {
        const char* difference;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*set)(GridReading&);
        ScheduleItem row;
        // The one cell the setting changes: 3 for the programme, 4 for the length.
        int column;
        QString off;
        QString on;
    };
    // The halves show the order of rounding: 2.5 + 0.5 is 3, but with the main item rounded first
    // it is 2 + 0.5, which again comes down to 2. In [EarlyLt] the bracket comes straight after
    // the bar; the 17 behind it is read with the setting off and counts as 0 with it on.
    const QList<Case> cases = {
        {"whole programme values", [](GridReading& r) { r.commonValueBuffer = CommonProgramme::kWhole; },
         Row("080000000000", {}, "1", QStringLiteral("Long")), 3, cut, longPath},
        {"whole general items", [](GridReading& r) { r.generalItemBuffer = GeneralProgramme::kWhole; },
         Row("080000000000", {}, "2", QStringLiteral("Long")), 3, cut, longPath},
        {"an unknown span is 0", [](GridReading& r) { r.unknownSpanIsZero = true; },
         Row("250000260000", {}, "3", {}, {}, {}, "1"), 4, QString(), QStringLiteral(" 0:00:00")},
        {"the main item rounded first", [](GridReading& r) { r.roundsMainItemFirst = true; },
         Row("080000000000", {}, "1", QStringLiteral("Halves")), 4, QStringLiteral(" 0:00:03"),
         QStringLiteral(" 0:00:02")},
        {"an early volume hides the seconds", [](GridReading& r) { r.earlyVolumeHidesSeconds = true; },
         Row("080000000000", {}, "1", QStringLiteral("EarlyLt")), 4, QStringLiteral(" 0:00:17"),
         QStringLiteral(" 0:00:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        // Made anew for each case, so that no setting carries over. The week view must have all
        // five settings off, or the first check fails.
        GridReading reading = GridReading::weekView();
        EXPECT_EQ(Fill({c.row}, reading).cells[1][c.column], c.off);
        c.set(reading);
        EXPECT_EQ(Fill({c.row}, reading).cells[1][c.column], c.on);
    }
}
