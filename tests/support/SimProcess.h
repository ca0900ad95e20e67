#pragma once

#include "SimLog.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <string>
#include <vector>

namespace halvista::test {

// One controller-sim on a pseudo-terminal of its own, with its log in a temporary folder.
class SimProcess
{
public:
    explicit SimProcess(const QStringList& extraArgs = {})
    {
        m_pathFile = m_dir.filePath(QStringLiteral("path"));
        m_log = m_dir.filePath(QStringLiteral("log"));
        m_process.start(QStringLiteral(HALVISTA_CONTROLLER_SIM),
                        QStringList{QStringLiteral("--path-file"), m_pathFile, QStringLiteral("--log"), m_log} + extraArgs);
        m_process.waitForStarted(5000);
        for (int i = 0; i < 500 && linePath().isEmpty(); ++i)
            QThread::msleep(10);
    }
    ~SimProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }

    QString linePath() const
    {
        QFile file(m_pathFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).trimmed();
    }
    std::vector<controllersim::SimLogEntry> entries(const std::string& kind) const
    {
        return controllersim::EntriesOf(controllersim::ReadSimLog(m_log.toStdString()), kind);
    }

private:
    QTemporaryDir m_dir;
    QString m_pathFile;
    QString m_log;
    QProcess m_process;
};

} // namespace halvista::test
