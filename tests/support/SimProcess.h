#pragma once

#include "ControllerSimProcess.h"
#include "SimLog.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace halvista::test {

// controller-sim on a pseudo-terminal of its own, published in a folder of its own, for tests
// that hand the line to the console themselves.
class SimProcess
{
public:
    explicit SimProcess(const QStringList& extraArgs = {}) : m_sim(m_dir.path(), 1, extraArgs)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("data"));
        m_sim.start();
    }

    QString linePath() const { return m_sim.linePath(); }
    std::vector<controllersim::SimLogEntry> entries(const std::string& kind) const
    {
        return controllersim::EntriesOf(m_sim.log(), kind);
    }

private:
    QTemporaryDir m_dir;
    ControllerSimProcess m_sim;
};

} // namespace halvista::test
