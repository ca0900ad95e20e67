/*
 * Reads the sixteen port entries in one pass over a profile file, and tells a missing file
 * (nullopt) from one that merely lacks entries.
 */
#include "formats/ComPortsFile.h"

#include "formats/ProfileFile.h"

#include <QFileInfo>

namespace halvista {

QString ComPortsFile::path(const QString& appDir)
{
    return appDir + QStringLiteral("/data/comports.ini");
}

std::optional<std::array<QString, ComPortsFile::kPorts>> ComPortsFile::read(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    ProfileFile file(path);
    file.hold();
    std::array<QString, kPorts> values;
    // Keys count from 1 but slots from 0: COM1 lands in values[0], COM16 in values[15].
    for (int n = 1; n <= kPorts; ++n)
        values[std::size_t(n - 1)] = file.readWholeString(u"ports", QStringLiteral("COM%1").arg(n));
    return values;
}

} // namespace halvista
