#include "Wiring.h"
#include "main/FrmMain.h"
#include "services/Main.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace halvista;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvista"));

    WireConsole();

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
