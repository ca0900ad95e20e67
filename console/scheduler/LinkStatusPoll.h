#pragma once

#include "scheduler/SchedulerActions.h"
#include "scheduler/SchedulerWiring.h"

namespace halvista {

// The handler of Trec: reads the controller's status byte after a frame, shows the link state and,
// after a failure report, sends the state in force again. It takes the frame sender's hooks: every
// frame arms the poll, and a frame that never got through shows in the same panel.
class LinkStatusPoll
{
public:
    static constexpr int kIntervalMs = 100;
    static constexpr char kSuccess = 0x7E;
    static constexpr char kFailure = 0x04;

    explicit LinkStatusPoll(const SchedulerWiring& wiring);
    ~LinkStatusPoll();
    LinkStatusPoll(const LinkStatusPoll&) = delete;
    LinkStatusPoll& operator=(const LinkStatusPoll&) = delete;

    void Trec_Timer();

private:
    SchedulerWiring m_w;
    SchedulerActions m_actions;
};

} // namespace halvista
