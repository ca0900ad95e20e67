#pragma once

#include "scheduler/DayLoader.h"
#include "scheduler/GridPort.h"
#include "scheduler/ProgrammeSource.h"
#include "scheduler/RowModel.h"
#include "scheduler/StatusPanels.h"
#include "services/FrameSender.h"
#include "services/PlayQueue.h"
#include "services/PlayerPort.h"
#include "services/SharedState.h"
#include "services/TimerPort.h"

namespace halvista {

// What the scheduler tick, the playlist driver and the status poll work on; the main window owns it all.
struct SchedulerWiring
{
    RowModel& rows;
    SharedState& shared;
    // The scheduled playlist: built by the tick at a row's start, handed out by the driver.
    PlayQueue& playlist;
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
