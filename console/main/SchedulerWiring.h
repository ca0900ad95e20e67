#pragma once

#include "main/ControllerPort.h"
#include "main/DayLoader.h"
#include "main/GridPort.h"
#include "main/Playlist.h"
#include "main/PlayerPort.h"
#include "main/ProgrammeSource.h"
#include "main/RowModel.h"
#include "main/SchedulerShared.h"
#include "main/StatusPanels.h"
#include "main/TimerPort.h"
#include "main/ZonePacker.h"

namespace halvista {

// What the scheduler tick, the playlist driver and the status poll work on; the main window owns it all.
struct SchedulerWiring
{
    RowModel& rows;
    SchedulerShared& shared;
    Playlist& playlist;
    TimerPort& Tmain;
    TimerPort& TimerPlay;
    TimerPort& Trec;
    ControllerPort& port;
    ZonePacker& packer;
    PlayerPort& player;
    GridPort& grid;
    StatusPanels& panels;
    ProgrammeSource& programmes;
    DayLoader& days;
};

} // namespace halvista
