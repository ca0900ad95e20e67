/*
 * Joins the manual queue to its timer, so that a timeout runs one queue tick; resumeTimer1() loads
 * the window before it starts that timer again.
 */
#include "programmes/FrmSDKept.h"

#include "programmes/FrmSD.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

namespace halvista {

FrmSDKept::FrmSDKept()
    : Timer1(PlayQueueDriver::kIntervalMs, [this] { queue.Timer1_Timer(); })
    , queue(Module1(), ConsolePlayer(), Timer1, Ports().playerZero)
{
    Timer1.timer().setObjectName(QStringLiteral("Timer1"));
}

void FrmSDKept::resumeTimer1()
{
    Form<FrmSD>();
    Kept<FrmSDKept>().Timer1.start();
}

} // namespace halvista
