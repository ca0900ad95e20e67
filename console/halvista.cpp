#include "Startup.h"
#include "services/ConsoleLocale.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> app = halvista::MakeConsoleApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvista"));
    if (!halvista::StartConsole())
        return 1;
    return QApplication::exec();
}
