/*
 * Drives and reads the real X screen for tests through child processes: xdotool moves the pointer,
 * clicks and moves windows, and xwininfo tells where a window lies. Callers speak Qt's
 * device-independent pixels; the code multiplies by the primary screen's ratio on the way out and
 * divides by it on the way back. Window moves count as done once Qt and the X server agree. Two
 * helpers watch the application meanwhile, one noting which window a press reached, the other
 * closing a modal window that stays too long.
 */
#include "ScreenHand.h"

#include "WaitFor.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace halvista::e2e {
namespace {

// Nothing comes back if the tool cannot start, overruns ten seconds, crashes or exits non-zero; an
// empty string is a success that printed nothing.
std::optional<QString> RunTool(const QString& program, const QStringList& args)
{
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        // Reaps the killed process, so that QProcess is not destroyed while it still runs.
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

std::optional<QString> Xdotool(const QStringList& args)
{
    return RunTool(QStringLiteral("xdotool"), args);
}

// At a ratio of 1.5 the point (101, 40) becomes "152" and "60", since 151.5 rounds up.
QStringList ScreenPoint(QPoint global)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return {QString::number(qRound(global.x() * ratio)), QString::number(qRound(global.y() * ratio))};
}

bool ClickScreen(QPoint global)
{
    // A pointer moved with --sync to where it already is waits for a motion that never comes: it
    // comes from the next pixel.
    return Xdotool(QStringList{QStringLiteral("mousemove")} + ScreenPoint(global + QPoint(1, 0))
                   + QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + ScreenPoint(global)
                   + QStringList{QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}

QString WindowId(const QWidget& window)
{
    // The window the X server shows: a dialog's own winId() can name an older native window of it.
    const QWindow* handle = window.windowHandle();
    return QString::number(handle ? handle->winId() : window.winId());
}

std::optional<QRect> WindowOnScreen(const QWidget& window)
{
    // xwininfo, not xdotool: xdotool adds the window's offset inside the window manager's frame
    // to where it says the window lies.
    const std::optional<QString> info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), WindowId(window)});
    if (!info)
        return std::nullopt;
    // The label must open its line, so "Width" cannot match inside a longer label; the optional
    // minus admits windows left of or above the origin.
    const auto field = [&](const char* name) -> std::optional<int> {
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("^\\s*%1:\\s*(-?\\d+)\\s*$").arg(QLatin1String(name)),
                               QRegularExpression::MultilineOption)
                .match(*info);
        if (!found.hasMatch())
            return std::nullopt;
        return found.captured(1).toInt();
    };
    const auto x = field("Absolute upper-left X"), y = field("Absolute upper-left Y");
    const auto width = field("Width"), height = field("Height");
    if (!x || !y || !width || !height)
        return std::nullopt;
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return QRect(qRound(*x / ratio), qRound(*y / ratio), qRound(*width / ratio), qRound(*height / ratio));
}

bool WaitPlaced(const QWidget& window, int timeoutMs)
{
    // An empty reading equals no rectangle, so a failed xwininfo run just means another try. Size
    // must match as well as position.
    return test::WaitFor([&] { return WindowOnScreen(window) == window.geometry(); }, timeoutMs);
}

bool MoveFramelessWindow(const QWidget& window, QPoint topLeft)
{
    const QStringList at = ScreenPoint(topLeft);
    return Xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), WindowId(window), at[0], at[1]})
           && test::WaitFor([&] { return window.geometry().topLeft() == topLeft; }, 5000) && WaitPlaced(window);
}

PressWatch::PressWatch()
{
    qApp->installEventFilter(this);
}

PressWatch::~PressWatch()
{
    qApp->removeEventFilter(this);
}

QString PressWatch::window() const
{
    return m_window.isEmpty() ? QStringLiteral("no window that takes it") : m_window;
}

bool PressWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous events come from the window system. The widget test also guards the cast below,
    // as a press passes through QWindow objects too.
    if (event->type() == QEvent::MouseButtonPress && event->spontaneous() && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        m_window = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                  : window->objectName();
    }
    // The press is only noted, never swallowed, so it still reaches its widget.
    return QObject::eventFilter(watched, event);
}

StuckModalGuard::StuckModalGuard(qint64 stuckMs)
{
    m_timer.setInterval(500);
    // A modal window's nested event loop still fires timers, so this runs while the test is
    // blocked in it.
    QObject::connect(&m_timer, &QTimer::timeout, [this, stuckMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_last) {
            m_last = modal;
            m_since.restart();
        } else if (modal && m_since.hasExpired(stuckMs)) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "stuck in the modal window " << modal->objectName().toStdString() << " ("
                          << modal->windowTitle().toStdString() << (box ? ": " + box->text().toStdString() : "") << ')';
            modal->close();
            // If the window refuses to close, the next report waits another full stuckMs.
            m_since.restart();
        }
    });
    m_since.start();
    m_timer.start();
}

} // namespace halvista::e2e
