// The yardstick of the start-up benchmark: the least a Qt Widgets program does before its first
// window shows.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Halvista"));
    window.resize(480, 270);
    window.show();
    return app.exec();
}
