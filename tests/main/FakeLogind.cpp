// A stand-in for logind on a private bus: owns org.freedesktop.login1 on the bus that
// DBUS_SYSTEM_BUS_ADDRESS names and appends one line per PowerOff call to the file in argv[1].
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QObject>

#include <cstdio>

class Manager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit Manager(QString log) : m_log(std::move(log)) {}

public slots:
    Q_SCRIPTABLE void PowerOff(bool interactive)
    {
        QFile file(m_log);
        if (file.open(QIODevice::Append))
            file.write(interactive ? "PowerOff true\n" : "PowerOff false\n");
    }

private:
    QString m_log;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QDBusConnection bus = QDBusConnection::systemBus();
    Manager manager(QString::fromLocal8Bit(argv[1]));
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager, QDBusConnection::ExportScriptableSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "fake-logind: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "FakeLogind.moc"
