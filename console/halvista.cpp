#include "Startup.h"
#include "services/ConsoleCore.h"
#include "services/ConsoleLocale.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app = halvista::MakeConsoleApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvista"));
    // After the application object, so the windows' kept timers go before it at the end. An end
    // through std::exit (the exit sequence) leaves it standing, as the process ends anyway.
    halvista::ConsoleCore core;
    if (!halvista::StartConsole(core))
        return 1;
    return QApplication::exec();
}
