#pragma once

#include "main/DayLoader.h"
#include "main/GridPort.h"
#include "main/Playlist.h"
#include "main/PlayerPort.h"
#include "main/ProgrammeSource.h"
#include "main/RowModel.h"
#include "main/StatusPanels.h"
#include "main/TimerPort.h"
#include "services/FrameSender.h"
#include "services/SharedState.h"

namespace halvista {

// What the scheduler tick, the playlist driver and the status poll work on; the main window owns it all.
struct SchedulerWiring
{
    RowModel& rows;
    SharedState& shared;
    Playlist& playlist;
    TimerPort& Tmain;
    TimerPort& TimerPlay;
    TimerPort& Trec;
    // Sends only while the link is on, up to ten times, and holds the port the status poll reads.
    FrameSender& sender;
    PlayerPort& player;
    GridPort& grid;
    StatusPanels& panels;
    ProgrammeSource& programmes;
    DayLoader& days;
};

} // namespace halvista
