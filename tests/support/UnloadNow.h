#pragma once

#include "services/WindowRegistry.h"

#include <QCoreApplication>
#include <QEvent>

namespace halvista::test {

// Deletes now every object whose deletion waits for the event loop: an unloaded window among
// them. Call it where the test itself runs, not from inside an event handler.
inline void FinishDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unloads the windows in this order, then finishes their deletion and any other pending one
// (a window that unloaded itself earlier). Unload only schedules a window's deletion, and its
// destructor may still reach the logic, ports or folder a fixture lent it: a test unloads its
// windows with this before its own members go.
template <class... Windows>
void UnloadNow()
{
    (Unload<Windows>(), ...);
    FinishDeletions();
}

} // namespace halvista::test
