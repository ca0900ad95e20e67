#pragma once

#include "formats/TargetMask.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace halvista {

class ControllerPort;
class TimerPort;
struct SharedState;

// What became of one frame handed to the senders' convention.
enum class FrameOutcome {
    Acknowledged,   // a "#" came within 1000 ms of one of the sends
    Unacknowledged, // all sends went unanswered
    PortLost,       // the port went away; nothing more can be sent on it
    LinkOff,        // no controller was found at start-up: nothing was sent
};

struct FrameReport
{
    FrameOutcome outcome = FrameOutcome::LinkOff;
    int sends = 0; // SendFrame calls made
};

// The one way every sender gets a frame to the controller: only while `LinkOn`, up to
// kMaxSends sends until one is acknowledged, then the status poll is armed. A port lost while
// running is opened again on its path before each send. A frame that never got through is
// reported to the failure hook (the main window shows it in its status bar), the first that
// gets through afterwards to the recovery hook.
//
// A port is also watched between frames: its loss is reported to the failure hook as it
// happens, and from then on the reopen timer tries the port's path every kReopenMs; once it
// opens, the current state goes out, so the zones that should be on come on again. After an
// all-off frame, sent or not, all off goes out instead: the image keeps the zones of the row
// that ended, and they must not come back on.
class FrameSender
{
public:
    static constexpr int kMaxSends = 10;
    static constexpr int kReopenMs = 1000;

    // `shared` holds LinkOn; `image` is the state a state frame sends.
    FrameSender(SharedState& shared, StateBytes& image);
    ~FrameSender();
    // The port's loss hook points at this sender.
    FrameSender(const FrameSender&) = delete;
    FrameSender& operator=(const FrameSender&) = delete;

    // The console core's sender.
    static FrameSender& instance();

    // Hooks itself to the port's loss.
    void setPort(ControllerPort* port);
    ControllerPort* port() const { return m_port; }
    // A one-shot timer of kReopenMs whose handler calls reopenLostPort; nullptr: no watch.
    void setReopenTimer(TimerPort* timer);
    TimerPort* reopenTimer() const { return m_reopen; }

    // The shared flag set when the controller answered at start-up.
    bool LinkOn() const;
    void setLinkOn(bool on);
    // The state the controller is to take: what sendStateFrame sends.
    StateBytes& image() { return m_image; }

    // Called after every send attempt, sent or not: arms the status poll `Trec`.
    void setStatusPollHook(std::function<void()> hook) { m_statusPoll = std::move(hook); }
    // Called when a frame did not get through (all sends unanswered, or the port lost).
    void setFailureHook(std::function<void(FrameOutcome)> hook) { m_failure = std::move(hook); }
    // Called when a frame gets through after one that did not: the controller answers again.
    void setRecoveryHook(std::function<void()> hook) { m_recovery = std::move(hook); }

    FrameReport send(const QByteArray& frame);
    FrameReport sendStateFrame();
    FrameReport sendAllOff();

    // The reopen timer's handler: while the port is lost, tries its path once more; when it
    // opens, sends the current state, or all off when that was the last frame asked for. Nothing
    // when a sender has opened it meanwhile.
    void reopenLostPort();

private:
    void portLost();

    SharedState& m_shared;
    StateBytes& m_image;
    ControllerPort* m_port = nullptr;
    TimerPort* m_reopen = nullptr;
    std::function<void()> m_statusPoll;
    std::function<void(FrameOutcome)> m_failure;
    std::function<void()> m_recovery;
    bool m_failed = false;         // the last frame sent did not get through
    bool m_sending = false;        // a send is under way and reports a loss itself
    bool m_lastAllOff = false;     // the last frame asked for switched everything off
    std::shared_ptr<bool> m_alive; // outlived by the hooks left on ports
};

} // namespace halvista
