#pragma once

#include <QByteArray>

namespace halvista {

// The main window's serial port as the scheduler reaches it, through the process-wide frame
// sender: one send of a frame with its wait for "#", and the input waiting for the status poll.
bool MainLinkSendOnce(const QByteArray& frame);
QByteArray MainLinkTakeInput();

} // namespace halvista
