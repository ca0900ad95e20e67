#pragma once

#include <QByteArray>

namespace halvista {

class ControllerPort;

inline constexpr int kProbeTimeoutMs = 3000;
inline constexpr int kFrameTimeoutMs = 1000;

// "$123" CR: the question the controller answers with a text holding "#" and ending in CR.
QByteArray ProbeRequest();

// Collects the port's input until it holds `expect` or `timeoutMs` have passed on the console
// tick (modulo 2^32); returns everything collected when it holds `expect`, else nothing. The
// input is read at least once. A busy wait: no event of the console is handled meanwhile.
// A lost port ends the wait at once.
QByteArray WaitReply(ControllerPort& comm, const QByteArray& expect, int timeoutMs);

// Sends the probe; the reply up to and with its CR, or nothing after 3000 ms.
QByteArray ProbeLink(ControllerPort& comm);

// Writes one frame and waits up to 1000 ms for "#". Input already waiting is dropped first, so
// a stale "#" cannot acknowledge this frame; what follows the "#" stays for the status poll.
bool SendFrame(ControllerPort& comm, const QByteArray& frame);

} // namespace halvista
