/*
 * Asks the platform to move the top-level window; false without a native handle.
 */
#include "services/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace halvista {

bool StartWindowDrag(QWidget& window)
{
    QWindow* handle = window.window()->windowHandle();
    return handle && handle->startSystemMove();
}

} // namespace halvista
