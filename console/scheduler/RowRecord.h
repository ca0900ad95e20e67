#pragma once

#include <QString>

namespace halvista {

// One ScheduleItem as read from a day file, fields without their separators.
struct RowRecord
{
    QString SourceSel;
    QString TimeSpan;
    QString ItemName;
    QString ProgName;
    QString ProgKind;
    QString TrackPath;
    QString PlayMode;
    QString WholeTrack;
    QString PlaySecs;
    QString TargetMask;
    QString HasEndTime;
    QString GroupList;
    QString ItemVolume;
};

} // namespace halvista
