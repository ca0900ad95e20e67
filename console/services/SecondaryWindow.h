#pragma once

#include "services/WindowRegistry.h"

#include <QWidget>

namespace halvista {

// Ties a modeless window opened from the main window to it, as a desktop program's secondary
// windows are: the window manager keeps it above the main window (and minimises it with it),
// while both take the operator's clicks. Only the native windows are tied (the window system's
// transient-for), so the registry alone still owns and destroys the widget. Does nothing while
// the main window is not loaded.
void KeepAboveMainWindow(QWidget& window);

// Show<T>() for a modeless window of the main window: above it, and modeless.
template <class T>
T& ShowAboveMain()
{
    T& window = Form<T>();
    KeepAboveMainWindow(window);
    window.show();
    return window;
}

} // namespace halvista
