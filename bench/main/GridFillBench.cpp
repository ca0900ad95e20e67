// Filling the main window's grid with 151 rows whose general programmes hold 13, 51 or 204 items
// each: the programme file is read at every fill, as the window does. The time should grow in
// step with the items, not with their square.
#include "BenchRun.h"
#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"
#include "main/FrmMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace halvista;

static void BM_GridFill151Rows(benchmark::State& state)
{
    const int items = int(state.range(0));
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    SetAppDir(dir.path());
    QString list;
    for (int p = 0; p < 151; ++p) {
        list += QStringLiteral("[节目%1]\r\n曲目数=%2\r\n").arg(p).arg(items);
        for (int k = 1; k <= items; ++k)
            list += QStringLiteral("keyval%1=/音频/第%2首.mp3|A1%3<80>\r\n").arg(k).arg(k).arg(60 + k);
    }
    QFile file(dir.path() + QStringLiteral("/data/ListM.dat"));
    file.open(QIODevice::WriteOnly);
    file.write(GbkCodec::encode(list));
    file.close();

    FrmMain window;
    QList<ScheduleItem> records;
    for (int p = 0; p < 151; ++p) {
        ScheduleItem r;
        // From 06:00 a minute apart, without an end; built from seconds, as a text of digits would be
        // read by QString::arg as further placeholders.
        r.timeSpan = TimeSpan::fromSeconds((6 + p / 60) * 3600 + (p % 60) * 60, 0);
        r.itemName = QStringLiteral("第%1项").arg(p + 1);
        r.progKind = QStringLiteral("2");
        r.progName = QStringLiteral("节目%1").arg(p);
        records.append(r);
    }
    window.rows().fill(records, QDate(2026, 12, 16));
    for (auto _ : state)
        window.griddisp();
    state.counters["lines"] = window.GridLines();
    state.counters["items"] = items;
}
BENCHMARK(BM_GridFill151Rows)
    ->Arg(13)
    ->Arg(51)
    ->Arg(204)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
