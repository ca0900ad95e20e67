#include "services/SecondaryWindow.h"

#include "services/ConsolePorts.h"

#include <QWindow>

namespace halvista {

void KeepAboveMainWindow(QWidget& window)
{
    MainWindowPort* port = Ports().mainWindow;
    QWidget* main = port ? port->window() : nullptr;
    if (!main || main == &window || !window.isWindow() || !main->windowHandle())
        return;
    // X11 window managers are told a window's owner only for a dialog's type. The frame keeps
    // the buttons of a normal window. Changing the type of a shown window hides it: a window
    // already shown was tied when it first showed.
    if (window.windowType() != Qt::Dialog && !window.isVisible()) {
        window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                              | Qt::WindowCloseButtonHint);
    }
    window.winId();
    if (QWindow* own = window.windowHandle(); own && own->transientParent() != main->windowHandle())
        own->setTransientParent(main->windowHandle());
}

} // namespace halvista
