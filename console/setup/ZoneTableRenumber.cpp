#include "setup/ZoneTableRenumber.h"

#include "formats/AppPaths.h"
#include "formats/DayFile.h"
#include "formats/ProfileFile.h"
#include "services/ConsolePorts.h"

#include <QDir>

#include <algorithm>

namespace halvista {

namespace {

// The weekday a section holds, or -1.
int WeekdayOf(const QString& section)
{
    for (int d = 0; d < 7; ++d)
        if (DayFile::sectionName(d) == section.trimmed())
            return d;
    return -1;
}

// The table a day file belongs to: its name less the weekday digit and ".dat".
QString TableOf(const QString& fileName)
{
    QString name = fileName.chopped(4);
    if (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    return name;
}

// Renumbers one weekday section; false when the file could not be rewritten. The section is
// written back as the day editors write it ("num" and the rows 1 to num): keys that no reader
// takes (beyond num or the day's 151 rows) go, as they would at the day's next save.
bool RenumberDay(ProfileFile& file, const QString& section, int digit, const ZoneRenumbering& renumbering)
{
    file.hold(); // the previous section's write let the last copy go
    const QString num = file.readWholeString(section, u"num");
    const int rows = std::min(file.readInt(section, u"num"), DayFile::kMaxRows);
    if (rows <= 0)
        return true;
    QList<ProfileEntry> entries{{QStringLiteral("num"), num}};
    bool changed = false;
    for (int k = 1; k <= rows; ++k) {
        const QString key = DayFile::rowKey(digit, k);
        QString row = file.readWholeString(section, key);
        if (const std::optional<QString> renumbered = renumbering.row(row)) {
            row = *renumbered;
            changed = true;
        }
        entries.append({key, row});
    }
    return !changed || file.replaceSection(section, entries).ok();
}

} // namespace

QStringList ZoneTableRenumber::apply(const ZoneRenumbering& renumbering)
{
    QStringList failed;
    if (!renumbering.changesAnything())
        return failed;
    const QDir days(DayPath(QString()));
    const QStringList files = days.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    for (const QString& fileName : files) {
        ProfileFile file(days.filePath(fileName), ConsoleFileWrites());
        bool ok = true;
        QList<int> done; // a weekday listed twice is still one section, renumbered once
        for (const QString& section : file.sectionNames()) {
            const int digit = WeekdayOf(section);
            if (digit < 0 || done.contains(digit))
                continue;
            done.append(digit);
            if (!RenumberDay(file, DayFile::sectionName(digit), digit, renumbering))
                ok = false;
        }
        const QString table = TableOf(fileName);
        if (!ok && !failed.contains(table))
            failed.append(table);
    }
    return failed;
}

} // namespace halvista
