/*
 * Opens the ports in ascending order and returns the first whose probe reply contains '#', so the
 * lowest answering number wins; the second pass runs only if the first found none.
 */
#include "scheduler/ControllerSearch.h"

#include "services/ControllerLink.h"
#include "services/ControllerPort.h"

namespace halvista {

ControllerSearch::ControllerSearch(ControllerPort& port) : m_port(port)
{
}

int ControllerSearch::run()
{
    if (const int found = pass(true))
        return found;
    // The second pass opens each port as it stands, without closing it first.
    return pass(false);
}

int ControllerSearch::pass(bool closeFirst)
{
    for (int n = kFirstPort; n <= kLastPort; ++n) {
        if (closeFirst)
            m_port.close();
        const int result = m_port.open(n);
        if (result == ControllerPort::kInvalidPort)
            continue;
        if (result == ControllerPort::kPortInUse) {
            m_port.close();
            continue;
        }
        // Any other error code, or a port not reported open, is passed over without a probe.
        if (result != 0 || !m_port.isOpen())
            continue;
        if (ProbeLink(m_port).contains('#'))
            return n;
        m_port.close();
    }
    return 0;
}

} // namespace halvista
