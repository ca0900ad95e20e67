#pragma once

#include "ProgramFolder.h"

#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"
#include "formats/TimeTexts.h"
#include "main/DayLoading.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace halvista::test {

// A program folder with the console's data files written as the editors write them.
class MainFolder : public ProgramFolder
{
public:
    MainFolder() { SetAppDir(path()); }

    // A text file in GBK with CR LF line ends; "\n" in `text` ends a line.
    void text(const QString& relativePath, QString text) const
    {
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        writeFile(relativePath, GbkCodec::encode(text));
    }

    void table(const QString& name) const { text(QStringLiteral("data/defb.dat"), name + QStringLiteral(".dat\n")); }

    // The day file of `date`'s weekday: "num" and one key per row (num defaults to the row count).
    void day(const QString& table, const QDate& date, const QStringList& rows, int num = -1) const
    {
        const int d = DayLoading::weekdayNumber(date);
        QString body = u'[' + WeekdayName(d) + QStringLiteral("]\n");
        body += QStringLiteral("num=%1\n").arg(num < 0 ? rows.size() : num);
        for (int k = 0; k < rows.size(); ++k)
            body += QStringLiteral("%1-%2=%3\n").arg(d).arg(k + 1).arg(rows[k]);
        text(QStringLiteral("table/days/%1%2.dat").arg(table).arg(d), body);
    }

    // Zones: names in order, members[i] the member list of names[i] (an empty one is left out).
    void zones(const QStringList& names, const QStringList& members) const
    {
        QString list = QString::number(names.size()) + u'\n';
        QString group = QStringLiteral("[group]\n");
        for (int i = 0; i < names.size(); ++i) {
            list += u'"' + names[i] + QStringLiteral("\"\n");
            if (i < members.size() && !members[i].isEmpty())
                group += names[i] + u'=' + members[i] + u'\n';
        }
        text(QStringLiteral("data/fzmc.dat"), list);
        text(QStringLiteral("data/fz.dat"), group);
    }
};

// A 275-character zone string with "1" at the given 1-based positions.
inline QString Mask(std::initializer_list<int> on = {})
{
    QString mask(275, u'0');
    for (int p : on)
        mask[p - 1] = u'1';
    return mask;
}

// One stored row: the eleven fields, each with its comma, then "{groups}<volume>".
inline QString Row(const QString& span, const QString& name, const QString& kind = QStringLiteral("0"),
                   const QString& prog = QString(), const QString& path = QStringLiteral("/music/a.mp3"),
                   const QString& secs = QStringLiteral("30"), const QString& mask = Mask(),
                   const QString& hasEnd = QStringLiteral("0"), const QString& groups = QStringLiteral(","),
                   const QString& volume = QStringLiteral("80"))
{
    return QStringList{QStringLiteral("0"), span, name, prog,  kind, path, QStringLiteral("A"),
                       QStringLiteral("0"), secs, mask, hasEnd}
               .join(u',')
           + QStringLiteral(",{") + groups + QStringLiteral("}<") + volume + u'>';
}

} // namespace halvista::test
