#include "main/DayLoading.h"

#include "formats/DayFile.h"
#include "formats/TableFiles.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace halvista {

namespace {

constexpr int kMaskChars = 275;

// The member lists of the zones a row names, one after another.
QString MembersOf(const GroupList& groups, const ZoneTables& zones)
{
    QString members;
    const int count = std::min<int>(zones.GroupCount, ZoneTables::kZones);
    for (int z = 0; z < count; ++z) {
        if (groups.contains(z))
            members += zones.GroupMembers[z];
    }
    return members;
}

} // namespace

DayLoading::DayLoading(RowModel& rows, const ZoneTables& zones) : m_rows(rows), m_zones(zones)
{
}

QString DayLoading::weekdayName(int weekday)
{
    static const char16_t* const kNames[] = {u"星期日", u"星期一", u"星期二", u"星期三",
                                             u"星期四", u"星期五", u"星期六"};
    return (weekday >= 0 && weekday < 7) ? QString::fromUtf16(kNames[weekday]) : QString();
}

int DayLoading::weekdayNumber(const QDate& date)
{
    return date.dayOfWeek() % 7;
}

QString DayLoading::currentTableName()
{
    return TableFiles::readCurrent();
}

QString DayLoading::mergeMembers(const QString& mask, const QString& members)
{
    QSet<int> terminals;
    for (const QStringView part : QStringView(members).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int t = part.toInt(&ok);
        // Only plain decimal indexes count, as a search for ",t," would find them.
        if (ok && t >= 0 && t < kZoneTerminals && part == QString::number(t))
            terminals.insert(t);
    }
    if (terminals.isEmpty())
        return mask;
    QString merged = mask;
    // A short mask is filled out with "off" first, so a member sets its own terminal.
    const int width = std::max<int>(kMaskChars, *std::max_element(terminals.begin(), terminals.end()) + 1);
    if (merged.size() < width)
        merged = merged.leftJustified(width, u'0');
    for (int t : terminals)
        merged[t] = u'1';
    return merged;
}

ScheduleItem DayLoading::withMembers(ScheduleItem item, const ZoneTables& zones)
{
    // Members are merged only into a mask the row holds.
    if (!item.targetMask.text().isEmpty())
        item.targetMask = TargetMask::fromText(mergeMembers(item.targetMask.text(), MembersOf(item.groupList, zones)));
    return item;
}

QString DayLoading::load(const QDate& date)
{
    // A fresh model: slots past the new day's last row are empty, not the previous day's.
    const qint32 lastRowSecs = m_rows.LastRowSecs;
    m_rows = RowModel{};
    m_rows.LastRowSecs = lastRowSecs;

    const QString table = currentTableName();
    QList<ScheduleItem> records;
    if (!table.isEmpty()) {
        const int d = weekdayNumber(date);
        // Rows are read whole: a row cut at a reader's limit would switch the wrong zones.
        const DayFile::Day day = DayFile::read(DayFile::path(table, d), d, DayFile::kWholeRow);
        for (const ScheduleItem& item : day.rows) {
            if (records.size() == RowModel::kSlots)
                break;
            records.append(withMembers(item, m_zones));
        }
    }
    m_rows.fill(records, date);
    return table;
}

} // namespace halvista
