// Each window that shows a name, opened on data whose names reach the bound of a stored name
// (ProfileFile::kWholeBytes GBK bytes): from its loading to its first paint, all on the GUI thread,
// so the figure is how long the console stops answering. A row stores its programme's name among its
// other fields, so the rows' programme takes the bound less a row's other fields.
#include "BenchRun.h"
#include "FakePlayerPort.h"
#include "MainFixture.h"
#include "Wiring.h"
#include "formats/CommonProgramme.h"
#include "formats/GeneralProgramme.h"
#include "formats/ProfileFile.h"
#include "main/FrmMain.h"
#include "programmes/FrmCB.h"
#include "programmes/FrmSD.h"
#include "programmes/Frmcy.h"
#include "programmes/Frmlist.h"
#include "services/ConsoleCore.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "setup/FrmDY.h"
#include "setup/FrmFZ.h"
#include "setup/FrmFenji.h"
#include "tables/FrmGrid.h"
#include "tables/FrmW.h"

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <functional>

using namespace halvista;

namespace {

// A name of `bytes` GBK bytes, of as many different characters as it can hold.
QString LongName(int bytes)
{
    QString name;
    for (int i = 0; i < bytes / 2; ++i)
        name.append(QChar(char16_t(0x4E00 + (i * 7919) % 0x51A5)));
    return name;
}

// The program folder: every kind of name once at its bound beside a short one, and table "t" whose
// rows of today name the long programmes.
struct LongNamesFolder
{
    test::MainFolder folder;
    QString name = LongName(bench::FullOr(ProfileFile::kWholeBytes, ProfileFile::kWholeBytes / 8));
    QString rowName = name.left(name.size() - 512);

    LongNamesFolder()
    {
        folder.text(QStringLiteral("data/ListM.dat"),
                    u'[' + name + QStringLiteral("]\n曲目数=1\nkeyval1=/m/a.mp3|A13<70>\n[") + rowName
                        + QStringLiteral(
                            "]\n曲目数=1\nkeyval1=/m/a.mp3|A13<70>\n[早操]\n曲目数=1\nkeyval1=/m/b.mp3|A13<70>\n"));
        const QString common = QStringLiteral("]\nkeyval=0/m/a.mp3|A060<90>\n");
        folder.text(QStringLiteral("data/cyjm.dat"), u'[' + name + common + u'[' + rowName + common);
        const QString names = name + QStringLiteral("\n一号\n二号\n");
        folder.text(QStringLiteral("data/fenji.dat"), names);
        folder.text(QStringLiteral("data/dianyuan.dat"), names);
        folder.text(QStringLiteral("data/cbsb.dat"), names);
        folder.text(QStringLiteral("data/name.dat"), u'"' + name + QStringLiteral("\",\"") + name
                                                         + QStringLiteral("\",\"") + name + QStringLiteral("\"\n"));
        folder.zones({name, QStringLiteral("教学楼")}, {QStringLiteral(",0,1,"), QStringLiteral(",2,")});
        folder.table(QStringLiteral("t"));
        const QDate today = QDate::currentDate();
        folder.day(QStringLiteral("t"), today,
                   {test::Row(QStringLiteral("080000000000"), QStringLiteral("起床"), QStringLiteral("2"), rowName),
                    test::Row(QStringLiteral("090000000000"), QStringLiteral("课间"), QStringLiteral("1"), rowName)});
    }
};

// One window's case: how the operator's action loads and shows it, and its unloading.
struct WindowCase
{
    const char* name;
    std::function<QWidget&()> open;
    std::function<void()> close;
};

template <class T>
WindowCase Case(const char* name)
{
    return {name, []() -> QWidget& { return Show<T>(); }, [] { Unload<T>(); }};
}

void BM_Open(benchmark::State& state, const WindowCase& window)
{
    LongNamesFolder data;
    WireConsole();
    test::FakePlayerPort player;
    Ports().player = &player;
    Module1().EditTable = QStringLiteral("t");
    for (auto _ : state) {
        QWidget& shown = window.open();
        QCoreApplication::processEvents();
        shown.repaint();
        state.PauseTiming();
        window.close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    Ports().player = nullptr;
    state.counters["name_bytes"] = double(data.name.size() * 2);
}

QWidget& OpenMainWindow()
{
    auto* window = new FrmMain();
    WindowRegistry::instance().put(typeid(FrmMain), window);
    window->show();
    window->restegrid();
    return *window;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    halvista::ConsoleCore core;
    const WindowCase cases[] = {
        Case<Frmlist>("general_programmes"),
        Case<Frmcy>("common_programmes"),
        Case<FrmSD>("manual_control"),
        Case<FrmGrid>("row_editor"),
        Case<FrmW>("week_view"),
        {"main_window", OpenMainWindow, [] { Unload<FrmMain>(); }},
        Case<FrmFZ>("zone_setup"),
        Case<FrmFenji>("terminal_names"),
        Case<FrmDY>("device_names"),
        Case<FrmCB>("insert_device_names"),
    };
    for (const WindowCase& window : cases) {
        benchmark::RegisterBenchmark((std::string("BM_Open/") + window.name).c_str(), BM_Open, window)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(bench::Repeats(3))
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
