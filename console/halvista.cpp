#include "services/Main.h"
#include "services/WindowRegistry.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvista"));

    halvista::Main(halvista::StartupWindows{});

    if (halvista::WindowRegistry::instance().loaded().empty()) {
        std::fprintf(stderr, "halvista: no window is left to run; ending\n");
        return 1;
    }
    return app.exec();
}
