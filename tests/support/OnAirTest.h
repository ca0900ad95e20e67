#pragma once

#include "MainFixture.h"
#include "ScriptedPrompts.h"
#include "SimProcess.h"
#include "StandInLibrary.h"
#include "TestClock.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

class QTimer;

namespace halvista {
class FrmMain;
}

namespace halvista::test {

// The console on air for a test: the main window's real scheduler, the player window on the
// stand-in library, the wall clock set by the test and stepped a second at a time, and every
// timer fired by the test in the order its interval would bring it. The line is the test's
// controller-sim, named in the folder's comports.ini.
class OnAirTest : public ::testing::Test
{
protected:
    // Loads the stand-in with `script`, puts the test's clock in charge (real ticks, so the
    // serial waits run), has the player window hand playlists back to the main window's
    // TimerPlay, and makes an end of the program or any notice a failure. Call it under
    // ASSERT_NO_FATAL_FAILURE.
    void startOnAir(const QString& script);
    void TearDown() override;

    // Unloads the main window and the player window, finishes their deletion and any other pending
    // one (a subclass's windows unloaded before), and takes the line from the frame sender.
    void closeWindows();

    // One second of the wall clock: Tmain's tick, then four quarters in which the audio time runs
    // on and the player's follower, the playlist driver and the status poll fire if armed.
    void step(FrmMain& w);

    TestClock m_clock;
    MainFolder m_folder;
    ScriptedPrompts m_prompts;
    StandInLibrary m_standIn;
};

// A timer's timeout, now, if the timer is armed.
void Fire(QTimer& timer);

// The frames controller-sim has taken, in order.
std::vector<QByteArray> Frames(const SimProcess& sim);

} // namespace halvista::test
