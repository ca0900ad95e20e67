#include "OnAirTest.h"

#include "UnloadNow.h"

#include "main/FrmMain.h"
#include "services/AmbrelBinding.h"
#include "services/Clock.h"
#include "services/ConsolePorts.h"
#include "services/FrameSender.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include <QTimer>

namespace halvista::test {

void OnAirTest::startOnAir(const QString& script)
{
    AmbrelBinding::instance().unload();
    ASSERT_NO_FATAL_FAILURE(m_standIn.load(m_folder, script));
    m_clock.followSystemTick();
    m_clock.install();
    m_prompts.noticesFail = true;
    Ports().endProgram = [](int status) { ADD_FAILURE() << "end " << status; };
    Ports().windows.unloadPlayer = [] { Unload<FrmPlay>(); };
    Ports().playerZero.enrol(PlayerZero::kScheduled, nullptr, [] { Form<FrmMain>().scheduler().TimerPlay().start(); });
}

void OnAirTest::TearDown()
{
    // The windows go first, while the ports, the library and the clock they ran on are still in
    // place.
    closeWindows();
    Ports().reset();
    AmbrelBinding::instance().unload();
    m_standIn.close();
    m_clock.uninstall();
}

void OnAirTest::closeWindows()
{
    UnloadNow<FrmMain, FrmPlay>();
    FrameSender::instance().setPort(nullptr);
    FrameSender::instance().setLinkOn(false);
}

void OnAirTest::step(FrmMain& w)
{
    // The wall clock and the tick cover the same second: 1000 ms here, then four times 250 ms in
    // the loop.
    m_clock.shiftWall(1000);
    Fire(w.scheduler().Tmain());
    for (int quarter = 0; quarter < 4; ++quarter) {
        m_clock.advanceTick(250);
        if (IsLoaded<FrmPlay>() && Form<FrmPlay>().Timer1Enabled())
            Form<FrmPlay>().logic().Timer1Tick();
        Fire(w.scheduler().TimerPlay());
        Fire(w.scheduler().Trec());
    }
}

void Fire(QTimer& timer)
{
    // Emitting timeout does not stop the timer, so a single-shot one stays armed unless a slot
    // stops it.
    if (timer.isActive())
        QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

std::vector<QByteArray> Frames(const SimProcess& sim)
{
    std::vector<QByteArray> frames;
    for (const auto& e : sim.entries("frame"))
        frames.emplace_back(reinterpret_cast<const char*>(e.bytes.data()), qsizetype(e.bytes.size()));
    return frames;
}

} // namespace halvista::test
