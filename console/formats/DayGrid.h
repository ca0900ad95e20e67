#pragma once

#include "formats/GridContent.h"
#include "formats/ScheduleItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace halvista {

// One row as a grid reads it: the times as shown and in seconds, and the fields it shows.
struct GridRow
{
    QString startTime; // "hh:mm:ss"
    QString endTime;
    std::optional<int> startSecs; // nullopt when the time is no time of day
    std::optional<int> endSecs;
    QString hasEndTime;
    QString itemName;
    QString progKind;
    QString progName;
    QString trackPath;
    QString playSecs;

    static GridRow fromScheduleItem(const ScheduleItem& row);
};

// Where the main window's grid and the week view read a day differently; each keeps its own lines.
struct GridReading
{
    // Buffers the programme values are read with (CommonProgramme::kWhole reads whole).
    int commonValueBuffer = 0;
    int generalItemBuffer = 0;
    // A row with an end whose times are no times of day shows a length of 0, else none.
    bool unknownSpanIsZero = false;
    // The main item of a two-item common programme counts its seconds rounded before the other's
    // are added, else the sum is rounded.
    bool roundsMainItemFirst = false;
    // A "<" among a file item's two flag characters leaves it no seconds, else the number after
    // the flags counts.
    bool earlyVolumeHidesSeconds = false;
    // GridLines counts every line, past kLines too, else only those the grid holds.
    bool countsLinesPastTheGrid = false;
    // LastRowSecs holds the last row's length, when it can be worked out.
    bool keepsLastRowSecs = false;

    // The scheduler's grid reads programmes whole, as they play.
    static GridReading mainWindow();
    // The week view reads as a display, with the display's buffers.
    static GridReading weekView();
};

class DayGrid
{
public:
    // A line per row (time, name, programme, length) and a further line for each further item
    // of its programme, with the programmes stored now under the program folder, read once per
    // fill. A general programme with a missing item ends the fill there.
    static GridContent fill(const QList<GridRow>& rows, const GridReading& reading);
};

} // namespace halvista
