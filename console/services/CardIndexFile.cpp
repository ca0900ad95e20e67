#include "services/CardIndexFile.h"

#include <QFile>
#include <QSaveFile>

namespace halvista {

std::optional<std::int32_t> ReadCardIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray item = file.readLine();
    const qsizetype comma = item.indexOf(',');
    if (comma >= 0)
        item.truncate(comma);
    item = item.trimmed();
    if (item.startsWith('"'))
        item = item.mid(1, item.indexOf('"', 1) - 1);
    bool ok = false;
    const int value = item.toInt(&ok);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

bool WriteCardIndex(const QString& path, std::int32_t index)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::number(index) + "\r\n");
    return file.commit();
}

} // namespace halvista
