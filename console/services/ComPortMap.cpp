/*
 * Maps COM numbers to device paths, from the ports file if it can be read and otherwise from a
 * fixed scheme. Port numbers start at 1 and array slots at 0, so each access subtracts one.
 */
#include "services/ComPortMap.h"

#include "formats/AppPaths.h"

#include <QDir>

namespace halvista {

ComPortMap ComPortMap::defaultMap()
{
    ComPortMap map;
    for (int n = 1; n <= kPortCount; ++n) {
        // Each group restarts its device numbers at 0: port 5 gives ttyUSB0, 12 gives ttyUSB7 and
        // 13 gives ttyACM0.
        if (n <= 4)
            map.setPath(n, QStringLiteral("/dev/ttyS%1").arg(n - 1));
        else if (n <= 12)
            map.setPath(n, QStringLiteral("/dev/ttyUSB%1").arg(n - 5));
        else
            map.setPath(n, QStringLiteral("/dev/ttyACM%1").arg(n - 13));
    }
    return map;
}

ComPortMap ComPortMap::load(const QString& appDir)
{
    const std::optional<std::array<QString, kPortCount>> values = ComPortsFile::read(ComPortsFile::path(appDir));
    if (!values)
        return defaultMap();
    // Starts empty rather than from the defaults, so a port skipped below stays without a path.
    ComPortMap map;
    for (int n = 1; n <= kPortCount; ++n) {
        const QString& value = (*values)[std::size_t(n - 1)];
        // A relative name would be taken under /dev by the serial layer: not what the file says.
        if (QDir::isAbsolutePath(value))
            map.setPath(n, value);
    }
    return map;
}

ComPortMap ComPortMap::load()
{
    return load(AppDir());
}

QString ComPortMap::path(int portNumber) const
{
    if (portNumber < 1 || portNumber > kPortCount)
        return {};
    return m_paths[static_cast<std::size_t>(portNumber - 1)];
}

void ComPortMap::setPath(int portNumber, const QString& devicePath)
{
    // A number out of range is ignored.
    if (portNumber >= 1 && portNumber <= kPortCount)
        m_paths[static_cast<std::size_t>(portNumber - 1)] = devicePath;
}

} // namespace halvista
