// The week view's sheet of the shown weekday, printed to PDF and read back with pdftotext:
// the weekday's title and the grid's own lines, expanded programmes included, in their places.
// With HALVISTA_SNAPSHOT_DIR set, its pages are also rendered there as pictures.
#include "QtPrinters.h"
#include "ScriptedPrompts.h"
#include "TablesFolder.h"

#include "printing/PrintProgrammeSheet.h"
#include "tables/FrmWLogic.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

using namespace halvista;
using namespace halvista::test;

namespace {

struct Word
{
    double x, y; // top-left corner in twips
    QString text;
};
using Page = QList<Word>;

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<Page> ReadPdf(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<Page> pages;
    for (const QString& chunk : html.split(QStringLiteral("<page ")).mid(1)) {
        Page page;
        for (auto it = word.globalMatch(chunk); it.hasNext();) {
            const auto m = it.next();
            // 20 twips to the point.
            page.append({m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20, m.captured(3)});
        }
        pages.append(page);
    }
    return pages;
}

// The words whose top stands at y, left to right, as "text@x" with x to the nearest 10 twips.
QStringList At(const Page& page, int y)
{
    Page found;
    for (const Word& w : page) {
        if (std::abs(w.y - y) < 10)
            found.append(w);
    }
    std::sort(found.begin(), found.end(), [](const Word& a, const Word& b) { return a.x < b.x; });
    QStringList texts;
    for (const Word& w : found)
        texts.append(QStringLiteral("%1@%2").arg(w.text).arg(qRound(w.x / 10) * 10));
    return texts;
}

} // namespace

TEST(WeekSheet, PrintsTheShownWeekdaysLinesUnderItsTitle)
{
    TablesFolder folder;
    folder.putText(QStringLiteral("data/cyjm.dat"),
                   QStringLiteral("[Flag]\r\nkeyval=2/a/march.wav|A140<85>*/a/anthem.wav|A130<90>\r\n"));
    QStringList rows{
        Row(QStringLiteral("074000000000"), QStringLiteral("升旗"), QStringLiteral("1"), QStringLiteral("Flag"))};
    for (int k = 0; k < 57; ++k)
        rows.append(Row(QString::asprintf("%02d%02d00000000", 8 + k / 6, k % 6 * 10),
                        QStringLiteral("第%1节").arg(k + 1), QStringLiteral("0"), {}, QStringLiteral("/a/bell.wav"),
                        QStringLiteral("6")));
    folder.table(QStringLiteral("T"));
    folder.day(QStringLiteral("T"), 3, rows);

    WeekdayCopy memory;
    FrmWLogic view(QStringLiteral("T"), memory);
    view.showDay(3);
    ASSERT_EQ(view.GridLines(), 59); // the common programme takes two lines

    const QString pdf = folder.outside(QStringLiteral("week.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ScriptedPrompts prompts;
    ASSERT_TRUE(PrintProgrammeSheet(view.sheet(), &printer, prompts, nullptr));
    EXPECT_TRUE(prompts.notices.isEmpty());

    const QList<Page> pages = ReadPdf(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(At(pages[0], 700), QStringList{QStringLiteral("Velcaro节目单(星期三)@3000")});
    EXPECT_EQ(At(pages[0], 1130), (QStringList{QStringLiteral("时间@300"), QStringLiteral("作息项@2400"),
                                               QStringLiteral("节目内容@3900"), QStringLiteral("时长@8440")}));
    // A length starts with a blank, so its word stands a blank's width right of the column.
    const QStringList first = At(pages[0], 1400);
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first.mid(0, 3), (QStringList{QStringLiteral("07:40:00@300"), QStringLiteral("升旗@2400"),
                                            QStringLiteral("/a/march.wav@3900")}));
    EXPECT_TRUE(first[3].startsWith(QStringLiteral("0:01:10@85"))) << first[3].toStdString();
    EXPECT_EQ(At(pages[0], 1650), QStringList{QStringLiteral("/a/anthem.wav@3900")});
    EXPECT_EQ(At(pages[0], 1400 + 50 * 250).mid(0, 2),
              (QStringList{QStringLiteral("16:00:00@300"), QStringLiteral("第49节@2400")}));
    const QStringList footer1 = At(pages[0], 14500);
    ASSERT_EQ(footer1.size(), 2);
    EXPECT_EQ(footer1[0], QStringLiteral("第@8670"));
    EXPECT_TRUE(footer1[1].startsWith(QStringLiteral("1页@")));

    // Page 2: the title further right, no headers, grid lines 52 to 59 from the top.
    EXPECT_EQ(At(pages[1], 700), QStringList{QStringLiteral("Velcaro节目单(星期三)@4000")});
    EXPECT_TRUE(At(pages[1], 1130).isEmpty());
    EXPECT_EQ(At(pages[1], 1400).mid(0, 2),
              (QStringList{QStringLiteral("16:10:00@300"), QStringLiteral("第50节@2400")}));
    EXPECT_EQ(At(pages[1], 1400 + 7 * 250).mid(0, 2),
              (QStringList{QStringLiteral("17:20:00@300"), QStringLiteral("第57节@2400")}));
    EXPECT_TRUE(At(pages[1], 1400 + 8 * 250).isEmpty());
    const QStringList footer2 = At(pages[1], 14500);
    ASSERT_EQ(footer2.size(), 2);
    EXPECT_EQ(footer2[0], QStringLiteral("第@8670"));
    EXPECT_TRUE(footer2[1].startsWith(QStringLiteral("2页@")));

    const QString snapshots = qEnvironmentVariable("HALVISTA_SNAPSHOT_DIR");
    if (!snapshots.isEmpty())
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                                             snapshots + QStringLiteral("/weeksheet")});
}
