#pragma once

#include <QList>
#include <QString>
#include <array>

namespace halvista {

// What the schedule-table windows reach outside their own subsystem; the console's wiring
// implements it at start-up.
class TablesHost
{
public:
    virtual ~TablesHost() = default;
    // Makes the table named in data/defb.dat current (the main window's restegrid).
    virtual void restegrid() = 0;
    // Closes an open row editor and opens it again on EditTable.
    virtual void openRowEditor() = 0;
    // Prints a weekday's programme sheet on the default printer: its lines (time, item,
    // programme, length) under the title of the weekday named.
    virtual void printWeekdaySheet(const QList<std::array<QString, 4>>& lines, const QString& weekdayName) = 0;

    // The host in force; none until the wiring sets one (the windows then do without).
    static void set(TablesHost* host);
    static TablesHost* current();
};

} // namespace halvista
