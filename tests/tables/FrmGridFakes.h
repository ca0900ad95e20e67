#pragma once

#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"
#include "formats/ScheduleItem.h"

#include "FakePlayerPort.h"
#include "ProgramFolder.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompts.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>
#include <ostream>

// Readable texts in the failures of comparisons.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace halvista::test {

// A program folder with data/ and table/days/, set as AppDir for the test.
class GridFolder : public ProgramFolder
{
public:
    GridFolder() : ProgramFolder(AsAppDir) {}

    // A day file of table `table` holding these rows for the weekday, written as the
    // editor's save writes it.
    void day(const QString& table, int weekday, const QList<ScheduleItem>& rows) const
    {
        static const char16_t* names[] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
        QString text = u'[' + QString::fromUtf16(names[weekday]) + QStringLiteral("]\r\n");
        if (!rows.isEmpty())
            text += QStringLiteral("num=%1\r\n").arg(rows.size());
        for (qsizetype k = 0; k < rows.size(); ++k)
            text += QStringLiteral("%1-%2=").arg(weekday).arg(k + 1) + rows[k].text() + QStringLiteral("\r\n");
        put(dayFile(table, weekday), text);
    }
    static QString dayFile(const QString& table, int weekday)
    {
        return QStringLiteral("table/days/%1%2.dat").arg(table).arg(weekday);
    }

    // Zones with their members, 256 terminal names and 16 device names.
    void names(const QStringList& zones, const QStringList& members) const
    {
        QString list = QString::number(zones.size()) + QStringLiteral("\r\n");
        QString group = QStringLiteral("[group]\r\n");
        for (qsizetype i = 0; i < zones.size(); ++i) {
            list += u'"' + zones[i] + QStringLiteral("\"\r\n");
            group += zones[i] + u'=' + members.value(i) + QStringLiteral("\r\n");
        }
        put(QStringLiteral("data/fzmc.dat"), list);
        put(QStringLiteral("data/fz.dat"), group);
        QString terminals;
        for (int t = 0; t < 256; ++t)
            terminals += QStringLiteral("分机%1\r\n").arg(t + 1);
        put(QStringLiteral("data/fenji.dat"), terminals);
        QString devices;
        for (int d = 0; d < 16; ++d)
            devices += QStringLiteral("设备%1\r\n").arg(d + 1);
        put(QStringLiteral("data/dianyuan.dat"), devices);
    }

    static QByteArray gbk(const QString& text) { return GbkCodec::encode(text); }
};

// A row at the given twelve time digits.
inline ScheduleItem GridRow(const QString& span, const QString& name, const QString& hasEnd = QStringLiteral("0"),
                            const QString& playSecs = QStringLiteral("60"))
{
    ScheduleItem row;
    row.timeSpan = *TimeSpan::fromText(span);
    row.itemName = name;
    row.trackPath = QStringLiteral("/srv/ring/") + name + QStringLiteral(".wav");
    row.hasEndTime = hasEnd;
    row.playSecs = playSecs;
    row.itemVolume = QStringLiteral("80");
    return row;
}

} // namespace halvista::test
