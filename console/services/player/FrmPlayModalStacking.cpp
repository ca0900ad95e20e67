#include "services/player/FrmPlayModalStacking.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace halvista {

namespace {

bool StaysOnTop(const QWidget& window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool OtherOnTopShown(const QWidget& window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget* other) {
        return other != &window && other->isVisible() && !other->isMinimized() && StaysOnTop(*other);
    });
}

// The widget's flags and its native window's together: the widget keeps its place in the
// window system (no re-creation, no flicker), and the window system learns the new layer
// before the window maps, or at once while it is mapped.
void SetOnTop(QWidget& window, bool on)
{
    window.overrideWindowFlags(window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
    if (QWindow* handle = window.windowHandle())
        handle->setFlags(window.windowFlags());
}

} // namespace

FrmPlayModalStacking::FrmPlayModalStacking(QWidget& player) : QObject(&player)
{
    qApp->installEventFilter(this);
}

FrmPlayModalStacking::~FrmPlayModalStacking()
{
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& window : m_raised) {
        if (window)
            SetOnTop(*window, false);
    }
}

std::vector<QWidget*> FrmPlayModalStacking::raised() const
{
    std::vector<QWidget*> windows;
    for (const QPointer<QWidget>& window : m_raised) {
        if (window)
            windows.push_back(window);
    }
    return windows;
}

bool FrmPlayModalStacking::eventFilter(QObject* watched, QEvent* event)
{
    // Every event of the process passes here: only a window's show and hide are looked at.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            type == QEvent::Show ? shown(*widget) : hidden(*widget);
    }
    return QObject::eventFilter(watched, event);
}

void FrmPlayModalStacking::shown(QWidget& window)
{
    // The show event comes before the window maps, so it maps in the top layer, above the player.
    if (!window.isModal() || StaysOnTop(window) || !OtherOnTopShown(window))
        return;
    std::erase_if(m_raised, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    SetOnTop(window, true);
    m_raised.emplace_back(&window);
}

void FrmPlayModalStacking::hidden(QWidget& window)
{
    const auto found = std::find(m_raised.begin(), m_raised.end(), &window);
    if (found == m_raised.end())
        return;
    m_raised.erase(found);
    SetOnTop(window, false);
}

} // namespace halvista
