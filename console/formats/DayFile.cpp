#include "formats/DayFile.h"

#include "formats/AppPaths.h"
#include "formats/ProfileFile.h"

#include <algorithm>

namespace halvista {

namespace {

constexpr char16_t kNum[] = u"num";

bool IsWeekday(int weekday)
{
    return weekday >= 0 && weekday <= 6;
}

} // namespace

QString DayFile::sectionName(int weekday)
{
    static const char16_t* const names[] = {u"星期日", u"星期一", u"星期二", u"星期三",
                                            u"星期四", u"星期五", u"星期六"};
    return IsWeekday(weekday) ? QString::fromUtf16(names[weekday]) : QString();
}

QString DayFile::rowKey(int weekday, int row)
{
    return QString::number(weekday) + u'-' + QString::number(row);
}

QString DayFile::path(const QString& table, int weekday)
{
    return DayPath(table + QString::number(weekday) + QStringLiteral(".dat"));
}

DayFile::Day DayFile::read(const QString& path, int weekday, int rowBuffer)
{
    Day day;
    if (!IsWeekday(weekday))
        return day;
    ProfileFile file(path);
    file.hold();
    const QString section = sectionName(weekday);
    day.num = file.readInt(section, QStringView(kNum));
    const int last = std::min(day.num, kMaxRows);
    for (int k = 1; k <= last; ++k) {
        const QString text = file.readString(section, rowKey(weekday, k), rowBuffer);
        if (text.isEmpty())
            continue;
        if (auto row = ScheduleItem::parse(text))
            day.rows.append(std::move(*row));
    }
    return day;
}

WriteResult DayFile::write(const QString& path, int weekday, const QList<ScheduleItem>& rows, FileWritePort& files)
{
    if (!IsWeekday(weekday))
        return WriteResult::refused(QStringLiteral("星期有误!"));
    if (rows.size() > kMaxRows)
        return WriteResult::refused(QStringLiteral("容量不够，不能加了!"));
    QList<ProfileEntry> entries;
    if (!rows.isEmpty())
        entries.append({QString::fromUtf16(kNum), QString::number(rows.size())});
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

} // namespace halvista
