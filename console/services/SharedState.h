#pragma once

#include "formats/TargetMask.h"

#include <QString>
#include <cstdint>

namespace halvista {

// The variables every window shares, held by the console core. Two live with the code that owns
// them: AppDir with the data paths (formats/AppPaths.h) and StateImage with the controller link
// (services/StateImage.h). LinkOn is read and set through FrameSender as well.
// Flags are plain bools; only InptOK keeps its number, as its callers compare it with 1.
struct SharedState
{
    QString DefaultSong;
    bool LinkOn = false;
    QString EditTable;
    std::int16_t DayRows = 0;
    std::int16_t SchedIndex = 0;
    std::int16_t QueueIndex = 0;
    QString CurTable;
    std::int16_t LeadSeconds = 0;
    std::int16_t OffMinutes = 0;
    bool PickDefault = false;
    bool AutoOff = false;
    TargetMask ActiveMask;
    std::int16_t PlainRow = 0;
    std::int16_t SpanRow = 0;
    std::int16_t OffCountdown = 0;
    std::int16_t PlayFrom = 0;
    bool InsertOn = false;
    float InsertStart = 0.0f;
    bool PickDone = false;
    QString CopySrcFile;
    QString CopySrcDays;
    std::int16_t InptOK = 0;
    QString InptText;
    std::int32_t PlayLimit = 0;

    // The values start-up gives before any window loads; everything else stays zero or empty.
    void setStartValues();
};

// The console core's instance (services/ConsoleCore.h); touched only on the GUI thread.
SharedState& Module1();

} // namespace halvista
