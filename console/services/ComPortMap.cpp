#include "services/ComPortMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace halvista {

namespace {

// Reads key=value lines of one section the way the profile functions do: names match without
// regard to case, blanks around names and values do not count, the first key of a name wins.
QList<std::pair<QString, QString>> ReadSection(const QString& iniPath, const QString& section)
{
    QList<std::pair<QString, QString>> entries;
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    bool inSection = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            const int close = line.indexOf(']');
            const QString name = QString::fromUtf8(line.mid(1, close < 0 ? -1 : close - 1)).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf('=');
        if (!inSection || eq <= 0)
            continue;
        entries.append({QString::fromUtf8(line.left(eq)).trimmed(), QString::fromUtf8(line.mid(eq + 1)).trimmed()});
    }
    return entries;
}

} // namespace

ComPortMap ComPortMap::Default()
{
    ComPortMap map;
    for (int n = 1; n <= kPortCount; ++n) {
        if (n <= 4)
            map.setPath(n, QStringLiteral("/dev/ttyS%1").arg(n - 1));
        else if (n <= 12)
            map.setPath(n, QStringLiteral("/dev/ttyUSB%1").arg(n - 5));
        else
            map.setPath(n, QStringLiteral("/dev/ttyACM%1").arg(n - 13));
    }
    return map;
}

ComPortMap ComPortMap::Load(const QString& appDir)
{
    const QString iniPath = appDir + QStringLiteral("/data/comports.ini");
    return QFileInfo::exists(iniPath) ? FromFile(iniPath) : Default();
}

ComPortMap ComPortMap::FromFile(const QString& iniPath)
{
    ComPortMap map;
    const auto entries = ReadSection(iniPath, QStringLiteral("ports"));
    for (int n = 1; n <= kPortCount; ++n) {
        const QString key = QStringLiteral("COM%1").arg(n);
        for (const auto& [name, value] : entries) {
            if (name.compare(key, Qt::CaseInsensitive) != 0)
                continue;
            // A relative name would be taken under /dev by the serial layer: not what the file says.
            if (QDir::isAbsolutePath(value))
                map.setPath(n, value);
            break;
        }
    }
    return map;
}

QString ComPortMap::path(int portNumber) const
{
    if (portNumber < 1 || portNumber > kPortCount)
        return {};
    return m_paths[static_cast<std::size_t>(portNumber - 1)];
}

void ComPortMap::setPath(int portNumber, const QString& devicePath)
{
    if (portNumber >= 1 && portNumber <= kPortCount)
        m_paths[static_cast<std::size_t>(portNumber - 1)] = devicePath;
}

} // namespace halvista
