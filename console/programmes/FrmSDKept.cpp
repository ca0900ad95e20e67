#include "programmes/FrmSDKept.h"

#include "programmes/FrmSD.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

namespace halvista {

FrmSDKept::FrmSDKept()
    : Timer1(PlayQueueDriver::kIntervalMs, [this] { queue.Timer1_Timer(); }), queue(Module1(), ConsolePlayer(), Timer1)
{
    Timer1.timer().setObjectName(QStringLiteral("Timer1"));
}

FrmSDKept& FrmSDKept::instance()
{
    // Never destroyed: its timer must not outlive the application object in a static's teardown.
    static FrmSDKept* kept = new FrmSDKept();
    return *kept;
}

void FrmSDKept::resumeTimer1()
{
    Form<FrmSD>();
    instance().Timer1.start();
}

} // namespace halvista
