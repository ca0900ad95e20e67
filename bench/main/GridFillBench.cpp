// Filling a day's grid (DayGrid, as the main window and the week view read it) with 151 rows whose
// general programmes hold 13, 51 or 204 items each: the programme file is read at every fill, as
// the windows do. The time should grow in step with the items, not with their square.
#include "BenchRun.h"
#include "formats/AppPaths.h"
#include "formats/DayGrid.h"
#include "formats/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace halvista;

static void BM_GridFill151Rows(benchmark::State& state)
{
    const int items = int(state.range(0));
    const bool mainWindow = state.range(1) == 0;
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

    QList<GridRow> rows;
    for (int p = 0; p < 151; ++p) {
        ScheduleItem r;
        // From 06:00 a minute apart, without an end; built from seconds, as a text of digits would be
        // read by QString::arg as further placeholders.
        r.timeSpan = TimeSpan::fromSeconds((6 + p / 60) * 3600 + (p % 60) * 60, 0);
        r.itemName = QStringLiteral("第%1项").arg(p + 1);
        r.progKind = QStringLiteral("2");
        r.progName = QStringLiteral("节目%1").arg(p);
        rows.append(GridRow::fromScheduleItem(r));
    }
    const GridReading reading = mainWindow ? GridReading::mainWindow() : GridReading::weekView();
    int lines = 0;
    for (auto _ : state) {
        const GridContent grid = DayGrid::fill(rows, reading);
        lines = grid.GridLines;
        benchmark::DoNotOptimize(grid);
    }
    state.SetLabel(mainWindow ? "main window" : "week view");
    state.counters["lines"] = lines;
    state.counters["items"] = items;
}
BENCHMARK(BM_GridFill151Rows)
    ->ArgsProduct({{13, 51, 204}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
