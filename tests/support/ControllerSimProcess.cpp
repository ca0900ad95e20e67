/*
 * Runs the simulator as a child process and learns its line's path from a file the child writes.
 * start() begins with a new log, while restart() keeps the old one, and both go through launch().
 * Waiting is done by polling with short sleeps, so no event loop is needed.
 */
#include "ControllerSimProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

ControllerSimProcess::ControllerSimProcess(const QString& appDir, int com, const QStringList& extraArgs)
    : m_appDir(appDir)
    , m_com(com)
    , m_extraArgs(extraArgs)
    , m_logPath(appDir + QStringLiteral("/controller-sim-com%1.log").arg(com))
    , m_pathFile(appDir + QStringLiteral("/controller-sim-com%1.path").arg(com))
{
}

ControllerSimProcess::~ControllerSimProcess()
{
    stop();
}

QString ControllerSimProcess::executable()
{
    return QStringLiteral(CONTROLLER_SIM_PATH);
}

bool ControllerSimProcess::start(int timeoutMs)
{
    QDir().mkpath(m_appDir);
    QFile::remove(m_logPath);
    return launch(timeoutMs);
}

bool ControllerSimProcess::restart(int timeoutMs)
{
    stop();
    return launch(timeoutMs);
}

bool ControllerSimProcess::launch(int timeoutMs)
{
    // A path left from an earlier run would otherwise be read at once and taken for the new line.
    QFile::remove(m_pathFile);
    m_linePath.clear();
    QStringList args{QStringLiteral("--publish"), m_appDir,  QStringLiteral("--com"),       QString::number(m_com),
                     QStringLiteral("--log"),     m_logPath, QStringLiteral("--path-file"), m_pathFile};
    args += m_extraArgs;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(executable(), args);
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    // The deadline starts only after the process has started, so the two waits together can last
    // nearly twice timeoutMs. Running out of time here leaves the process running until stop().
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile file(m_pathFile);
        if (file.open(QIODevice::ReadOnly)) {
            m_linePath = QString::fromUtf8(file.readAll()).trimmed();
            // The file can exist before its text is written, so an empty read means keep waiting.
            if (!m_linePath.isEmpty())
                return true;
        }
        if (m_process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(5);
    }
    return false;
}

void ControllerSimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Termination gets three seconds before the process is killed.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool ControllerSimProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

std::vector<controllersim::SimLogEntry> ControllerSimProcess::log() const
{
    return controllersim::ReadSimLog(m_logPath.toStdString());
}

bool ControllerSimProcess::waitForLog(const std::function<bool(const std::vector<controllersim::SimLogEntry>&)>& done,
                                      int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The condition is tested before the deadline, so it is checked at least once even with a
        // timeout of 0.
        if (done(log()))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}
