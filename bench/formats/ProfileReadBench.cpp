// Reading one general programme of 51 items from ListM.dat files of 13 to 204 such programmes,
// as the editor, the row editor, manual control and the scheduler read one: the cost should
// hardly grow with the rest of the file.
#include "BenchRun.h"
#include "formats/GbkCodec.h"
#include "formats/GeneralProgramme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace halvista;

namespace {

QString WriteList(const QTemporaryDir& dir, int programmes, int items)
{
    QString list;
    for (int p = 0; p < programmes; ++p) {
        list += QStringLiteral("[节目%1]\r\n曲目数=%2\r\n").arg(p).arg(items);
        for (int k = 1; k <= items; ++k)
            list += QStringLiteral("keyval%1=/音频/第%2首.mp3|A1%3<80>\r\n").arg(k).arg(k).arg(60 + k);
    }
    const QString path = dir.filePath(QStringLiteral("ListM.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(GbkCodec::encode(list)) < 0)
        return {};
    return path;
}

} // namespace

// The programme read is the last one of the file, so a reader that stops early gains nothing.
static void BM_ReadOneProgramme(benchmark::State& state)
{
    const int programmes = int(state.range(0));
    QTemporaryDir dir;
    const QString path = WriteList(dir, programmes, GeneralProgramme::kMaxItems);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the programme file");
        return;
    }
    const QString name = QStringLiteral("节目%1").arg(programmes - 1);
    for (auto _ : state) {
        bool complete = false;
        const GeneralProgramme programme = GeneralProgramme::read(path, name, GeneralProgramme::kWhole, &complete);
        if (!complete || programme.items.size() != GeneralProgramme::kMaxItems)
            state.SkipWithError("the programme did not read whole");
        benchmark::DoNotOptimize(programme);
    }
    state.counters["programmes"] = programmes;
}
BENCHMARK(BM_ReadOneProgramme)
    ->Arg(13)
    ->Arg(51)
    ->Arg(102)
    ->Arg(204)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
