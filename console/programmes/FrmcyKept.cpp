/*
 * Wires up what outlasts the editor window: the programme list on its file, and a preview whose
 * queue advances on Timer2's ticks.
 */
#include "programmes/FrmcyKept.h"

#include "formats/CommonProgramme.h"
#include "programmes/Frmcy.h"
#include "services/ConsolePorts.h"
#include "services/SharedState.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlayPort.h"

namespace halvista {

// Timer2 must be built before preview, which takes a reference to it.
FrmcyKept::FrmcyKept()
    : programmes(CommonProgramme::path())
    , Timer2(PlayQueueDriver::kIntervalMs, [this] { preview.Timer2_Timer(); })
    , preview(Module1(), ConsolePlayer(), Timer2, Ports().playerZero)
{
    Timer2.timer().setObjectName(QStringLiteral("Timer2"));
}

void FrmcyKept::resumeTimer2()
{
    Form<Frmcy>();
    Kept<FrmcyKept>().Timer2.start();
}

} // namespace halvista
