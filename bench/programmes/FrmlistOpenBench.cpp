// Opening the general-programme editor on 51 programmes of 51 items: from the menu's action to
// the window's show, as the wired console runs it. The player window is a stand-in, so the first
// item's length measurement (and the player window's return at closing) cost nothing here.
#include "BenchRun.h"
#include "FakePlayerPort.h"
#include "Wiring.h"
#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"
#include "formats/GeneralProgramme.h"
#include "programmes/Frmlist.h"
#include "services/ConsoleCore.h"
#include "services/ConsolePorts.h"
#include "services/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace halvista;

static void BM_OpenGeneralEditor(benchmark::State& state)
{
    const int programmes = int(state.range(0));
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    SetAppDir(dir.path());
    QString list;
    for (int p = 0; p < programmes; ++p) {
        list += QStringLiteral("[节目%1]\r\n曲目数=%2\r\n").arg(p).arg(GeneralProgramme::kMaxItems);
        for (int k = 1; k <= GeneralProgramme::kMaxItems; ++k)
            list += QStringLiteral("keyval%1=/音频/第%2首.mp3|A1%3<80>\r\n").arg(k).arg(k).arg(60 + k);
    }
    QFile file(GeneralProgramme::path());
    if (!file.open(QIODevice::WriteOnly) || file.write(GbkCodec::encode(list)) < 0) {
        state.SkipWithError("cannot write the programme file");
        return;
    }
    file.close();

    WireConsole();
    test::FakePlayerPort player;
    Ports().player = &player;
    for (auto _ : state) {
        Ports().windows.showGeneralProgrammes();
        state.PauseTiming();
        if (Form<Frmlist>().findChild<QWidget*>(QStringLiteral("List1")) == nullptr)
            state.SkipWithError("the editor did not open");
        QCoreApplication::processEvents();
        Unload<Frmlist>();
        QCoreApplication::processEvents();
        // Outside an event loop processEvents() leaves deleteLater() undone: without this every
        // iteration's window would stay, and a full run grew by gigabytes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    Ports().player = nullptr;
    state.counters["programmes"] = programmes;
}
BENCHMARK(BM_OpenGeneralEditor)
    ->Arg(0)
    ->Arg(51)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvista::ConsoleCore core;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
