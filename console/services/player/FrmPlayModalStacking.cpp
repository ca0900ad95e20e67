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

void Forget(std::vector<QPointer<QWidget>>& windows, const QWidget* window)
{
    std::erase_if(windows, [&](const QPointer<QWidget>& held) { return held.isNull() || held == window; });
}

} // namespace

FrmPlayModalStacking::FrmPlayModalStacking(QWidget& player) : QObject(&player), m_player(player)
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
    // Every event of the process passes here: only a window's show and hide, and the player
    // window's changes of state and mapping, are looked at.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            type == QEvent::Show ? shown(*widget) : hidden(*widget);
    }
    if (((type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange) && watched == &m_player)
        || (type == QEvent::Expose && watched == m_player.windowHandle())) {
        playerChanged();
    }
    return QObject::eventFilter(watched, event);
}

void FrmPlayModalStacking::shown(QWidget& window)
{
    if (!window.isModal() || StaysOnTop(window))
        return;
    Forget(m_open, &window);
    m_open.emplace_back(&window);
    // The show event comes before the window maps, so it maps in the top layer, above the player.
    if (OtherOnTopShown(window))
        raise(window);
}

void FrmPlayModalStacking::hidden(QWidget& window)
{
    Forget(m_open, &window);
    const auto found = std::find(m_raised.begin(), m_raised.end(), &window);
    if (found == m_raised.end())
        return;
    m_raised.erase(found);
    SetOnTop(window, false);
}

void FrmPlayModalStacking::raise(QWidget& window)
{
    std::erase_if(m_raised, [](const QPointer<QWidget>& gone) { return gone.isNull(); });
    if (std::find(m_raised.begin(), m_raised.end(), &window) != m_raised.end())
        return;
    SetOnTop(window, true);
    m_raised.emplace_back(&window);
}

void FrmPlayModalStacking::playerChanged()
{
    // Mapped counts too: a window manager maps the window it restores after it has said so.
    const QWindow* handle = m_player.windowHandle();
    const bool showing = m_player.isVisible() && !m_player.isMinimized() && handle && handle->isExposed();
    const bool cameBack = showing && !m_playerShowing;
    m_playerShowing = showing;
    if (!cameBack)
        return;
    // The player window now lies on top of its layer: the open modal windows go above it, the
    // oldest first so the newest ends on top, and the newest takes the focus it must answer.
    std::erase_if(m_open, [](const QPointer<QWidget>& gone) { return gone.isNull() || !gone->isVisible(); });
    for (const QPointer<QWidget>& window : m_open) {
        raise(*window);
        window->raise();
    }
    if (!m_open.empty())
        m_open.back()->activateWindow();
}

} // namespace halvista
