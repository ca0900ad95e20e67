#include "main/DayLoading.h"

#include "formats/AppPaths.h"
#include "formats/FieldRead.h"
#include "formats/ProfileFile.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace halvista {

namespace {

constexpr int kMaskChars = 275;
constexpr int kFieldCount = 11;

bool IsTwelveDigits(const QString& span)
{
    return span.size() == 12 && std::all_of(span.begin(), span.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The zone numbers a group list names: ",0,2," gives 0 and 2.
QString MembersOf(const QString& groupList, const ZoneTables& zones)
{
    QString members;
    const int count = std::min<int>(zones.GroupCount, ZoneTables::kZones);
    for (int z = 0; z < count; ++z) {
        if (groupList.contains(u',' + QString::number(z) + u','))
            members += zones.GroupMembers[z];
    }
    return members;
}

} // namespace

DayLoading::DayLoading(RowModel& rows, const ZoneTables& zones)
    : m_rows(rows)
    , m_zones(zones)
{
}

QString DayLoading::WeekdayName(int weekday)
{
    static const char16_t* const kNames[] = {u"星期日", u"星期一", u"星期二", u"星期三",
                                              u"星期四", u"星期五", u"星期六"};
    return (weekday >= 0 && weekday < 7) ? QString::fromUtf16(kNames[weekday]) : QString();
}

int DayLoading::WeekdayNumber(const QDate& date)
{
    return date.dayOfWeek() % 7;
}

QString DayLoading::CurrentTableName()
{
    FieldRead defb(LineForm::Quoted);
    QString field;
    if (!defb.open(DataPath(QStringLiteral("defb.dat"))) || !defb.read(field))
        return {};
    const qsizetype dot = field.indexOf(u'.');
    return dot < 0 ? field : field.left(dot);
}

QString DayLoading::MergeMembers(const QString& mask, const QString& members)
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

std::optional<RowRecord> DayLoading::ParseRow(const QString& text, const ZoneTables& zones)
{
    RowRecord row;
    QString rest = text;

    const qsizetype lt = rest.indexOf(u'<');
    const qsizetype gt = rest.indexOf(u'>');
    if (lt >= 0 && gt > lt)
        row.ItemVolume = rest.mid(lt + 1, gt - lt - 1);

    const qsizetype open = rest.indexOf(u'{');
    if (open >= 0) {
        const qsizetype close = rest.indexOf(u'}');
        if (close > open)
            row.GroupList = rest.mid(open + 1, close - open - 1);
        rest.truncate(open);
    }
    const QString members = MembersOf(row.GroupList, zones);

    QString* const fields[kFieldCount] = {&row.SourceSel, &row.TimeSpan,   &row.ItemName, &row.ProgName,
                                          &row.ProgKind,  &row.TrackPath,  &row.PlayMode, &row.WholeTrack,
                                          &row.PlaySecs,  &row.TargetMask, &row.HasEndTime};
    qsizetype from = 0;
    int taken = 0;
    for (; taken < kFieldCount; ++taken) {
        const qsizetype comma = rest.indexOf(u',', from);
        if (comma < 0)
            break;
        *fields[taken] = rest.mid(from, comma - from);
        from = comma + 1;
    }
    if (!IsTwelveDigits(row.TimeSpan))
        return std::nullopt;
    // Members are merged only into a mask the row holds.
    constexpr int kMaskField = 10;
    if (taken >= kMaskField)
        row.TargetMask = MergeMembers(row.TargetMask, members);
    return row;
}

QString DayLoading::load(const QDate& date)
{
    // A fresh model: slots past the new day's last row are empty, not the previous day's.
    const qint32 lastRowSecs = m_rows.LastRowSecs;
    m_rows = RowModel{};
    m_rows.LastRowSecs = lastRowSecs;

    const QString table = CurrentTableName();
    QList<RowRecord> records;
    if (!table.isEmpty()) {
        const int d = WeekdayNumber(date);
        const ProfileFile day(DayPath(table + QString::number(d) + QStringLiteral(".dat")));
        const QString section = WeekdayName(d);
        const int num = day.readInt(section, u"num", 0);
        for (int k = 1; k <= num && records.size() < RowModel::kSlots; ++k) {
            const QString text = day.readWholeString(section, QString::number(d) + u'-' + QString::number(k));
            if (text.isEmpty())
                continue;
            if (auto row = ParseRow(text, m_zones))
                records.append(*row);
        }
    }
    m_rows.fill(records, date);
    return table;
}

} // namespace halvista
