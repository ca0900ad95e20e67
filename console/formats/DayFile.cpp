/*
 * Turns one weekday's schedule rows into entries of a profile file section and back. Reading takes
 * the row count first, then asks for the numbered keys up to it and parses each text. Writing
 * checks the rows before it touches the file, then replaces or deletes the section in a single
 * call. The bulk edit walks the day files, finds their weekday sections by name and hands each to
 * EditDay, which rewrites a section only if a row in it changed.
 */
#include "formats/DayFile.h"

#include "formats/AppPaths.h"
#include "formats/ProfileFile.h"
#include "formats/TimeTexts.h"

#include <QDir>

#include <algorithm>

namespace halvista {

namespace {

constexpr char16_t kNum[] = u"num";

bool IsWeekday(int weekday)
{
    return weekday >= 0 && weekday <= 6;
}

// The weekday a section holds, or -1.
int WeekdayOf(const QString& section)
{
    // The trimmed name is compared with all seven weekday names, so spaces around a stored section
    // name do not hide the day.
    for (int d = 0; d < 7; ++d)
        if (DayFile::sectionName(d) == section.trimmed())
            return d;
    return -1;
}

// The table a day file belongs to: its name less the weekday digit and ".dat".
QString TableOf(const QString& fileName)
{
    // Four characters are the length of ".dat", so "spring3.dat" becomes "spring3" and then
    // "spring". A name without a final digit loses only the extension.
    QString name = fileName.chopped(4);
    if (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    return name;
}

// Edits one weekday section; false when the file could not be rewritten.
bool EditDay(ProfileFile& file, const QString& section, int weekday, const DayFile::RowEdit& edit)
{
    file.hold(); // the previous section's write let the last copy go
    // The count is kept as text as well as read as a number, because the text goes back unchanged:
    // a stored "200" stays "200" though only 151 rows are handled.
    const QString num = file.readWholeString(section, kNum);
    const int rows = std::min(file.readInt(section, kNum), DayFile::kMaxRows);
    if (rows <= 0)
        return true;
    QList<ProfileEntry> entries{{QString::fromUtf16(kNum), num}};
    bool changed = false;
    for (int k = 1; k <= rows; ++k) {
        const QString key = DayFile::rowKey(weekday, k);
        QString row = file.readWholeString(section, key);
        if (const std::optional<QString> edited = edit(row)) {
            row = *edited;
            changed = true;
        }
        // Unchanged rows are collected too, since the section is replaced whole and a row left out
        // here would be lost.
        entries.append({key, row});
    }
    return !changed || file.replaceSection(section, entries).ok();
}

} // namespace

QString DayFile::sectionName(int weekday)
{
    return WeekdayName(weekday);
}

QString DayFile::rowKey(int weekday, int row)
{
    return QString::number(weekday) + u'-' + QString::number(row);
}

QString DayFile::path(const QString& table, int weekday)
{
    if (!IsWeekday(weekday) || !IsPathSafeName(table))
        return {};
    return DayPath(table + QString::number(weekday) + QStringLiteral(".dat"));
}

DayFile::Day DayFile::read(const QString& path, int weekday, int rowBuffer, RowForm form)
{
    Day day;
    if (!IsWeekday(weekday) || path.isEmpty())
        return day;
    ProfileFile file(path);
    file.hold(); // every key from one reading of the file
    const QString section = sectionName(weekday);
    day.num = file.readInt(section, QStringView(kNum));
    // Only the loop is capped; day.num keeps the stored number. With num 200, keys 1 to 151 are
    // read and day.num stays 200, so it can differ from rows.size().
    const int last = std::min(day.num, kMaxRows);
    for (int k = 1; k <= last; ++k) {
        const QString text = file.readString(section, rowKey(weekday, k), rowBuffer);
        if (text.isEmpty())
            continue;
        auto row = form == RowForm::Shown ? ScheduleItem::parseShown(text) : ScheduleItem::parse(text);
        if (row)
            day.rows.append(std::move(*row));
    }
    return day;
}

WriteResult DayFile::write(const QString& path, int weekday, const QList<ScheduleItem>& rows, FileWritePort& files)
{
    if (!IsWeekday(weekday))
        return WriteResult::refused(QStringLiteral("星期有误!"));
    if (path.isEmpty())
        return WriteResult::refused(QStringLiteral("作息表名不能为空及\\/:*?<>|等字符!"));
    if (rows.size() > kMaxRows)
        return WriteResult::refused(QStringLiteral("容量不够，不能加了!"));
    QList<ProfileEntry> entries;
    if (!rows.isEmpty())
        entries.append({QString::fromUtf16(kNum), QString::number(rows.size())});
    // Every row is checked before the ProfileFile is made, so one bad row refuses the whole day.
    // The message counts from 1: a refusal at k = 0 names item 1, matching the row's key.
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QString refusal = rows[k].check();
        if (!refusal.isEmpty())
            return WriteResult::refused(QStringLiteral("第%1项：%2").arg(k + 1).arg(refusal));
        entries.append({rowKey(weekday, int(k) + 1), rows[k].text()});
    }
    ProfileFile file(path, files);
    if (rows.isEmpty())
        return file.deleteSection(sectionName(weekday));
    return file.replaceSection(sectionName(weekday), entries);
}

QStringList DayFile::editAllRows(const RowEdit& edit, FileWritePort& files)
{
    QStringList failed;
    const QDir days(DayPath(QString()));
    // The names are listed once, before any rewriting, so files that appear during the loop are
    // not visited.
    const QStringList dayFiles = days.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    for (const QString& fileName : dayFiles) {
        ProfileFile file(days.filePath(fileName), files);
        bool ok = true;
        QList<int> done; // a weekday listed twice is still one section, edited once
        for (const QString& section : file.sectionNames()) {
            const int weekday = WeekdayOf(section);
            if (weekday < 0 || done.contains(weekday))
                continue;
            done.append(weekday);
            // A failed section does not stop the loop; the file's other weekdays are still edited.
            if (!EditDay(file, sectionName(weekday), weekday, edit))
                ok = false;
        }
        // Up to seven files share a table, so failures in "spring0.dat" and "spring3.dat" report
        // "spring" once.
        const QString table = TableOf(fileName);
        if (!ok && !failed.contains(table))
            failed.append(table);
    }
    return failed;
}

} // namespace halvista
