#include "printing/ProgrammeSheet.h"
#include "printing/PrintProgrammeSheet.h"
#include "printing/SystemSheetPrinterPort.h"

#include "PdfSheetPrinter.h"
#include "ScriptedPrompts.h"
#include "services/ConsolePorts.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace halvista;

void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

struct Word
{
    double xMin, yMin, xMax, yMax; // points, from the paper's top-left corner
    QString text;
};
using Page = QList<Word>;

QList<ProgrammeSheetLine> MakeLines(int count)
{
    QList<ProgrammeSheetLine> lines;
    for (int i = 1; i <= count; ++i)
        lines.append({QStringLiteral("%1:%2:00").arg(6 + i / 60).arg(i % 60, 2, 10, QLatin1Char('0')),
                      QStringLiteral("作息%1").arg(i), QStringLiteral("D:\\广播\\节目%1.mp3").arg(i),
                      QStringLiteral(" 00:03:%1").arg(i % 60, 2, 10, QLatin1Char('0'))});
    return lines;
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<Page> ReadWords(const QString& pdf)
{
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Page> pages;
    for (const QString& chunk : html.split(QStringLiteral("<page ")).mid(1)) {
        Page page;
        for (auto it = word.globalMatch(chunk); it.hasNext();) {
            const auto m = it.next();
            page.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
        }
        pages.append(page);
    }
    return pages;
}

// The texts of the notices shown, each checked to be a warning titled "提示".
QStringList NoticeTexts(const test::ScriptedPrompts& prompts)
{
    QStringList texts;
    for (const test::ScriptedPrompts::Notice& notice : prompts.notices) {
        EXPECT_EQ(notice.title, QStringLiteral("提示"));
        EXPECT_EQ(notice.icon, QMessageBox::Warning);
        texts << notice.text;
    }
    return texts;
}

bool PrintPdf(const ProgrammeSheet& sheet, const QString& path, QStringList& notices)
{
    test::ScriptedPrompts prompts;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const bool printed = PrintProgrammeSheet(sheet, &printer, prompts, nullptr);
    notices << NoticeTexts(prompts);
    return printed;
}

constexpr double kPointsPerTwip = 1.0 / 20;
constexpr int kTwipsPerPixel = 10; // pages are rendered at 144 dpi
const QString kTitle = QStringLiteral("Velcaro节目单");
const QStringList kHeaders{QStringLiteral("时间"), QStringLiteral("作息项"), QStringLiteral("节目内容"),
                           QStringLiteral("时长")};
constexpr int kColumnX[] = {300, 2400, 3900, 8440};

// A printed sheet as read back from its PDF: the words of each page and, from a rendering of each
// page, the rows (y) and columns (x) in twips that are ruled across the frame.
struct PrintedSheet
{
    QList<Page> words;
    QList<QList<int>> horizontalRules;
    QList<QList<int>> verticalRules;
    QStringList notices;
    bool printed = false;
};

// The ruled positions along one axis of a rendered page: runs of dark lines, each given by its first.
QList<int> RuledPositions(const QImage& image, bool rows, int from, int to, double share)
{
    QList<int> ruled;
    const int count = rows ? image.height() : image.width();
    bool inRule = false;
    for (int i = 0; i < count; ++i) {
        int dark = 0;
        for (int j = from; j <= to; ++j)
            dark += qGray(rows ? image.pixel(j, i) : image.pixel(i, j)) < 128;
        const bool isRule = dark >= share * (to - from + 1);
        if (isRule && !inRule)
            ruled.append(i * kTwipsPerPixel);
        inRule = isRule;
    }
    return ruled;
}

PrintedSheet PrintAndRead(const ProgrammeSheet& sheet)
{
    PrintedSheet result;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    result.printed = PrintPdf(sheet, pdf, result.notices);
    if (!result.printed)
        return result;
    result.words = ReadWords(pdf);
    for (int page = 1; page <= result.words.size(); ++page) {
        const QString prefix = dir.filePath(QStringLiteral("page%1").arg(page));
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"), QStringLiteral("-aa"),
             QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, prefix});
        const QImage image(prefix + QStringLiteral(".pgm"));
        EXPECT_FALSE(image.isNull());
        // Across the rules' span (250 to 9690) and down the frame (1370 to 14400), inset a little.
        result.horizontalRules.append(RuledPositions(image, true, 2600 / kTwipsPerPixel, 9680 / kTwipsPerPixel, 0.95));
        result.verticalRules.append(RuledPositions(image, false, 1380 / kTwipsPerPixel, 14390 / kTwipsPerPixel, 0.95));
    }
    return result;
}

// The words whose top lies at `yTwips`, left to right.
Page WordsAt(const Page& page, int yTwips)
{
    Page found;
    for (const Word& word : page)
        if (std::abs(word.yMin - yTwips * kPointsPerTwip) < 0.5)
            found.append(word);
    std::sort(found.begin(), found.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    return found;
}

// Checks that the printed `texts` stand at `yTwips`, each starting at its x, and nothing else on
// that line. A text that starts with a blank shows its first word one blank further right;
// pdftotext splits a text at its blanks.
void ExpectLine(const Page& page, int yTwips, const QList<int>& xs, const QStringList& texts, const std::string& what)
{
    const Page found = WordsAt(page, yTwips);
    qsizetype next = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QStringList parts = texts[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype j = 0; j < parts.size(); ++j, ++next) {
            ASSERT_LT(next, found.size()) << what << ": missing " << parts[j].toStdString();
            EXPECT_EQ(found[next].text, parts[j]) << what;
            if (j > 0)
                continue;
            const double x = xs[i] * kPointsPerTwip;
            if (texts[i].startsWith(QLatin1Char(' '))) {
                EXPECT_GT(found[next].xMin, x + 1) << what << " " << parts[j].toStdString();
                EXPECT_LT(found[next].xMin, x + 6) << what << " " << parts[j].toStdString();
            } else {
                EXPECT_NEAR(found[next].xMin, x, 0.5) << what << " " << parts[j].toStdString();
            }
        }
    }
    EXPECT_EQ(found.size(), next) << what << " at y " << yTwips;
}

bool NearAll(const QList<int>& actual, const QList<int>& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i)
        if (std::abs(actual[i] - expected[i]) > kTwipsPerPixel)
            return false;
    return true;
}

struct BreakCase
{
    int lines;
    QList<int> linesPerPage;
};

void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << c.lines << " lines";
}

class ProgrammeSheetPages : public ::testing::TestWithParam<BreakCase>
{
};

} // namespace

// Every page: the title, headers on the first page only, each grid line's texts in order at its
// column and line position (placed by their top-left corner), the ruling and the page number.
TEST_P(ProgrammeSheetPages, PrintsEveryLineInItsPlace)
{
    const BreakCase& c = GetParam();
    const QList<ProgrammeSheetLine> lines = MakeLines(c.lines);
    const PrintedSheet sheet = PrintAndRead(ProgrammeSheet(lines));
    ASSERT_TRUE(sheet.printed);
    EXPECT_TRUE(sheet.notices.isEmpty());
    ASSERT_EQ(sheet.words.size(), c.linesPerPage.size());

    const QList<int> columns{std::begin(kColumnX), std::end(kColumnX)};
    int next = 0;
    for (qsizetype p = 0; p < sheet.words.size(); ++p) {
        const Page& page = sheet.words[p];
        const std::string where = "page " + std::to_string(p + 1);
        ExpectLine(page, 700, {4000}, {kTitle}, where + " title");
        const int onPage = c.linesPerPage[p];
        int expectedWords = 1 + 2 + 4 * onPage;
        if (p == 0) {
            ExpectLine(page, 1130, columns, kHeaders, where + " headers");
            expectedWords += 4;
        }
        for (int k = 1; k <= onPage; ++k, ++next) {
            const QStringList texts{lines[next].begin(), lines[next].end()};
            ExpectLine(page, 1400 + (k - 1) * 250, columns, texts, where + " line " + std::to_string(k));
        }
        ExpectLine(page, 14500, {8670}, {QStringLiteral("第 %1页").arg(p + 1)}, where + " footer");
        EXPECT_EQ(page.size(), expectedWords) << where;

        // A full page closes 250 below its last line; the last page is ruled down to position 52.
        QList<int> rules;
        for (int position = 1; position <= (onPage == 51 ? 51 : 52); ++position)
            rules << 1370 + (position - 1) * 250;
        if (onPage == 51)
            rules << 1400 + 50 * 250 + 250;
        EXPECT_TRUE(NearAll(sheet.horizontalRules[p], rules))
            << where << ": " << ::testing::PrintToString(sheet.horizontalRules[p]);
        EXPECT_TRUE(NearAll(sheet.verticalRules[p], {270, 2370, 3870, 8410, 9670}))
            << where << ::testing::PrintToString(sheet.verticalRules[p]);
    }
    EXPECT_EQ(next, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Breaks, ProgrammeSheetPages,
                         ::testing::Values(BreakCase{0, {0}}, BreakCase{50, {50}}, BreakCase{51, {51, 0}},
                                           BreakCase{52, {51, 1}}, BreakCase{103, {51, 51, 1}}));

TEST(ProgrammeSheet, WeekdaySheetNamesTheDayAndMovesOnlyTheFirstTitle)
{
    const PrintedSheet sheet =
        PrintAndRead(ProgrammeSheet(MakeLines(52), ProgrammeSheetLayout::weekday(QStringLiteral("星期三"))));
    ASSERT_TRUE(sheet.printed);
    ASSERT_EQ(sheet.words.size(), 2);
    const QString title = QStringLiteral("Velcaro节目单(星期三)");
    ExpectLine(sheet.words[0], 700, {3000}, {title}, "first page title");
    ExpectLine(sheet.words[1], 700, {4000}, {title}, "second page title");
    ExpectLine(sheet.words[1], 1400, {300}, {QStringLiteral("6:52:00 作息52 D:\\广播\\节目52.mp3 00:03:52")},
               "second page line");
}

// A text too wide for its column loses its middle to "…", a path keeping its file name, so nothing
// runs into the next column or off the page; the lengths beside read whole. Both sheets share it.
TEST(ProgrammeSheet, LongTextsAreElidedWithinTheirColumns)
{
    const QString dir60 = QStringLiteral("/srv/halvista/programmes/morning-assembly/");
    const QString dir200 = QStringLiteral("/srv/halvista/programmes/") + QString(118, QLatin1Char('x'))
                           + QStringLiteral("/weekly-rotation/第三周/");
    const QString name = QStringLiteral("anthem-band.mp3");
    struct Row
    {
        QString item;
        QString path;
        bool elided;
    };
    const QList<Row> rows{
        {QStringLiteral("升旗"), QStringLiteral("/srv/a/") + QString(13 - 4, QLatin1Char('b')) + QStringLiteral(".mp3"),
         false},
        {QStringLiteral("早操"),
         dir60 + QString(60 - dir60.size() - name.size() - 1, QLatin1Char('z')) + QLatin1Char('/') + name, true},
        {QStringLiteral("全校师生大课间广播体操集合"),
         dir200 + QString(200 - dir200.size() - name.size() - 1, QLatin1Char('y')) + QLatin1Char('/') + name, true},
    };
    ASSERT_EQ(rows[0].path.size(), 20);
    ASSERT_EQ(rows[1].path.size(), 60);
    ASSERT_EQ(rows[2].path.size(), 200);

    QList<ProgrammeSheetLine> lines;
    for (const Row& row : rows)
        lines.append({QStringLiteral("10:00:00"), row.item, row.path, QStringLiteral(" 00:12:34")});
    // A page of A4 in points and the rules that close each column on the right, in points.
    constexpr double kPageWidth = 595.0;
    const double columnEnd[] = {2370 * kPointsPerTwip, 3870 * kPointsPerTwip, 8410 * kPointsPerTwip,
                                9670 * kPointsPerTwip};

    for (const ProgrammeSheetLayout& layout :
         {ProgrammeSheetLayout::today(), ProgrammeSheetLayout::weekday(QStringLiteral("星期五"))}) {
        const PrintedSheet sheet = PrintAndRead(ProgrammeSheet(lines, layout));
        ASSERT_TRUE(sheet.printed);
        ASSERT_EQ(sheet.words.size(), 1);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const std::string where = layout.title.toStdString() + " line " + std::to_string(r + 1);
            // The words of each column, by where they start; pdftotext splits a text at its blanks.
            QStringList columns(4);
            for (const Word& word : WordsAt(sheet.words[0], 1400 + int(r) * 250)) {
                const auto column =
                    std::upper_bound(std::begin(kColumnX), std::end(kColumnX), word.xMin / kPointsPerTwip + 1)
                    - std::begin(kColumnX) - 1;
                ASSERT_GE(column, 0) << where;
                EXPECT_LE(word.xMax, columnEnd[column]) << where << ": " << word.text.toStdString();
                EXPECT_LE(word.xMax, kPageWidth) << where;
                columns[column] += (columns[column].isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
            }
            EXPECT_EQ(columns[0], QStringLiteral("10:00:00")) << where;
            EXPECT_EQ(columns[3], QStringLiteral("00:12:34")) << where;
            const QString& path = rows[r].path;
            if (!rows[r].elided) {
                EXPECT_EQ(columns[2], path) << where;
                EXPECT_EQ(columns[1], rows[r].item) << where;
                continue;
            }
            const QString& printed = columns[2];
            const qsizetype ellipsis = printed.indexOf(QStringLiteral("…"));
            ASSERT_GT(ellipsis, 0) << where << ": " << printed.toStdString();
            EXPECT_TRUE(printed.endsWith(QStringLiteral("…/") + name)) << where << ": " << printed.toStdString();
            EXPECT_TRUE(path.startsWith(printed.left(ellipsis))) << where << ": " << printed.toStdString();
            // What the column leaves room for, not a bare file name.
            EXPECT_GT(printed.size(), 30) << where << ": " << printed.toStdString();
        }
        // The long item name keeps its start and its end.
        const QString item = WordsAt(sheet.words[0], 1900)[1].text;
        EXPECT_TRUE(item.startsWith(QStringLiteral("全校")) && item.endsWith(QStringLiteral("集合"))
                    && item.contains(QStringLiteral("…")))
            << item.toStdString();
    }
}

// The cutting itself, measured one unit a UTF-16 character.
TEST(ProgrammeSheet, ElisionKeepsTheFileNameAndWholeCharacters)
{
    const auto units = [](const QString& text) { return qreal(text.size()); };
    struct Case
    {
        QString text;
        qreal room;
        QString expected;
    };
    const QList<Case> cases{
        {QStringLiteral("/srv/a/name.mp3"), 15, QStringLiteral("/srv/a/name.mp3")},
        {QStringLiteral("/srv/a/name.mp3"), 14, QStringLiteral("/srv…/name.mp3")},
        {QStringLiteral("D:\\广播\\早晨\\节目.mp3"), 12, QStringLiteral("D:\\广…\\节目.mp3")},
        {QStringLiteral("/a/bc/name.mp3"), 10, QStringLiteral("…/name.mp3")},
        // A file name wider than the room: the text's two ends.
        {QStringLiteral("/a/long-file-name.mp3"), 9, QStringLiteral("/a/l….mp3")},
        {QStringLiteral("abcdefghij"), 5, QStringLiteral("ab…ij")},
        {QStringLiteral("abcdefghij"), 1, QStringLiteral("…")},
        {QStringLiteral("abcdefghij"), 0.5, QString()},
        {QStringLiteral("/folder/"), 4, QStringLiteral("/f…/")},
        // Characters outside the basic plane take two units and are never split.
        {QStringLiteral("𠀀𠀁𠀂𠀃𠀄"), 6, QStringLiteral("𠀀…𠀄")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgrammeSheet::elide(c.text, c.room, units), c.expected) << c.text.toStdString() << " in " << c.room;
}

// Without a printer, or when the job fails, the operator is told and nothing counts as printed.
TEST(ProgrammeSheet, TellsTheOperatorWhenNothingIsPrinted)
{
    const ProgrammeSheet sheet(MakeLines(3));
    test::ScriptedPrompts prompts;
    QWidget owner;

    EXPECT_FALSE(PrintProgrammeSheet(sheet, nullptr, prompts, &owner));
    EXPECT_EQ(NoticeTexts(prompts), QStringList{kNoPrinterMessage});
    EXPECT_EQ(prompts.notices[0].parent, &owner);

    // The test registration points CUPS at a closed port, so there is no default printer.
    prompts.notices.clear();
    EXPECT_FALSE(
        PrintProgrammeSheet(sheet, SystemSheetPrinterPort().printer(QStringLiteral("节目单")).get(), prompts, nullptr));
    EXPECT_EQ(NoticeTexts(prompts), QStringList{kNoPrinterMessage});

    // A destination that cannot be written, even by root: an existing folder.
    QTemporaryDir dir;
    QStringList notices;
    EXPECT_FALSE(PrintPdf(sheet, dir.path(), notices));
    EXPECT_EQ(notices, QStringList{kPrintFailedMessage});
}

// The print commands' printer is the console's port: a PDF file, or the default printer.
TEST(ProgrammeSheet, ConsolePrinterIsThePortsPrinter)
{
    const ProgrammeSheet sheet(MakeLines(2), ProgrammeSheetLayout::weekday(QStringLiteral("星期三")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    test::PdfSheetPrinter toPdf(pdf);
    // A file that cannot be written: an existing folder.
    test::PdfSheetPrinter toFolder(dir.path());
    SystemSheetPrinterPort system;
    struct Case
    {
        const char* name;
        SheetPrinterPort* port; // Ports().sheetPrinter
        bool printed;
        QString notice; // empty: none
        bool pdfWritten;
    };
    const Case cases[] = {
        {"PDF file", &toPdf, true, {}, true},
        // The test registration points CUPS at a closed port, so there is no default printer.
        {"default printer", &system, false, kNoPrinterMessage, false},
        {"folder", &toFolder, false, kPrintFailedMessage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        Ports().sheetPrinter = c.port;
        test::ScriptedPrompts prompts;
        EXPECT_EQ(PrintProgrammeSheetOnConsolePrinter(sheet, prompts, nullptr), c.printed);
        EXPECT_EQ(NoticeTexts(prompts), c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
        ASSERT_EQ(QFile::exists(pdf), c.pdfWritten);
        if (c.pdfWritten) {
            const QList<Page> pages = ReadWords(pdf);
            ASSERT_EQ(pages.size(), 1);
            QStringList texts;
            for (const Word& w : pages[0])
                texts << w.text;
            EXPECT_TRUE(texts.join(u' ').contains(QStringLiteral("Velcaro节目单(星期三)")))
                << texts.join(u' ').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("作息2"))) << texts.join(u' ').toStdString();
        }
    }
    Ports().reset();
    EXPECT_EQ(Ports().sheetPrinter, nullptr) << "reset clears the printer";
}
