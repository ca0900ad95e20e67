#include "main/FrmMain.h"
#include "services/player/FrmPlay.h"
#include "services/Main.h"
#include "services/player/PlayerWindowDriverTimers.h"
#include "services/WindowRegistry.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace halvista;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvista"));

    // The player window hands the scheduled playlist back to the main window's TimerPlay.
    PlayerWindowDriverTimers::Install(PlayerWindowDrivers::Driver::TimerPlay,
                                      [] { Form<FrmMain>().scheduler().TimerPlay().start(); });

    StartupWindows windows;
    windows.showPlayer = [] { Show<FrmPlay>(); };
    windows.showMain = [] { Show<FrmMain>(); };
    Main(windows);

    if (WindowRegistry::instance().loaded().empty()) {
        std::fprintf(stderr, "halvista: no window is left to run; ending\n");
        return 1;
    }
    return app.exec();
}
