#include "Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvista"));
    if (!halvista::StartConsole())
        return 1;
    return app.exec();
}
