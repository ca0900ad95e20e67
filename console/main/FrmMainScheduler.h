#pragma once

#include "scheduler/RowModel.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace halvista {

class PlayerZeroHolder;

// The scheduler's three timers of the main window (Tmain, TimerPlay, Trec) and what they work
// on: the row model and the playlist, with the shared state and the frame sender of the
// process, whose lost port it tries again every second (Treopen). The main window gives it the
// grid, the status bar and the day loading as callbacks.
class FrmMainScheduler
{
public:
    struct Hooks
    {
        std::function<void(int row)> lightRow;
        std::function<void(int panel, const QString& text)> setPanelText;
        std::function<void(const QDate& date)> loadDay;
    };

    FrmMainScheduler(QObject* owner, Hooks hooks);
    ~FrmMainScheduler();

    RowModel& rows();

    QTimer& Tmain();
    QTimer& TimerPlay();
    QTimer& Trec();
    QTimer& Treopen();

    // Switches the scheduler on from outside its own tick: nothing missed is made up.
    void switchOn();
    void switchOff();
    // Arms the status poll, as after every frame.
    void armStatusPoll();
    // The scheduled playlist as a holder of player 0.
    PlayerZeroHolder& scheduledPlaylist();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace halvista
