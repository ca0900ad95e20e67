#include "ScreenHand.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>

namespace halvista::e2e {

std::optional<QString> Xdotool(const QStringList& args)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForFinished(10000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return std::nullopt;
    }
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(xdotool.readAllStandardOutput());
}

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
    return QString::number(window.winId());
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
    if (event->type() == QEvent::MouseButtonPress && event->spontaneous() && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        m_window = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                  : window->objectName();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace halvista::e2e
