/*
 * Asks the shared sender for its port at every call, so a port that was replaced or taken away is
 * noticed: without one, nothing is sent or read.
 */
#include "main/FrmMainLink.h"

#include "services/ControllerLink.h"
#include "services/ControllerPort.h"
#include "services/FrameSender.h"

namespace halvista {

bool MainLinkSendOnce(const QByteArray& frame)
{
    ControllerPort* port = FrameSender::instance().port();
    if (!port || !port->isOpen() || port->isLost())
        return false;
    return SendFrame(*port, frame);
}

QByteArray MainLinkTakeInput()
{
    ControllerPort* port = FrameSender::instance().port();
    return port ? port->Input() : QByteArray();
}

} // namespace halvista
