#pragma once

#include "SimLog.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Runs controller-sim for a test: a new pseudo-terminal published as COMn in the program
// folder's data/comports.ini, with its log beside it.
class ControllerSimProcess
{
public:
    ControllerSimProcess(const QString& appDir, int com = 1, const QStringList& extraArgs = {});
    ~ControllerSimProcess();

    // Starts the simulator and waits until its line is published; false when it did not come up.
    bool start(int timeoutMs = 10000);
    // Starts it again after stop(), with the same arguments (so on the same --link path), logging
    // on after what the log holds: a controller taken away and brought back.
    bool restart(int timeoutMs = 10000);
    void stop();
    bool isRunning() const;

    QString linePath() const { return m_linePath; }
    QString logPath() const { return m_logPath; }
    std::vector<controllersim::SimLogEntry> log() const;
    // Re-reads the log until `done` holds or the time is up (no event loop needed).
    bool waitForLog(const std::function<bool(const std::vector<controllersim::SimLogEntry>&)>& done,
                    int timeoutMs = 5000) const;

    static QString executable();

private:
    bool launch(int timeoutMs);

    QString m_appDir;
    int m_com;
    QStringList m_extraArgs;
    QString m_logPath;
    QString m_pathFile;
    QString m_linePath;
    QProcess m_process;
};
