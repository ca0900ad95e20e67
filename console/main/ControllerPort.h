#pragma once

#include <QByteArray>

namespace halvista {

// The serial link to the zone controller as the scheduler uses it.
class ControllerPort
{
public:
    virtual ~ControllerPort() = default;
    // Writes one 36-byte frame and waits for its "#"; true when acknowledged.
    virtual bool SendFrame(const QByteArray& frame) = 0;
    // Everything received since the last read (the bytes after a frame's "#" included); empties it.
    virtual QByteArray takeInput() = 0;
};

} // namespace halvista
