#include "main/FrmMain.h"
#include "services/Main.h"
#include "services/WindowRegistry.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvista"));

    halvista::StartupWindows windows;
    // The player window joins here once it is part of the build.
    windows.showMain = [] { halvista::Show<halvista::FrmMain>(); };
    halvista::Main(windows);

    if (halvista::WindowRegistry::instance().loaded().empty()) {
        std::fprintf(stderr, "halvista: no window is left to run; ending\n");
        return 1;
    }
    return app.exec();
}
