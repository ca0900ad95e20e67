#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

typedef struct _GstBus GstBus;
typedef struct _GstElement GstElement;

namespace ambrel {

// Everything the pipeline's bus says, taken in the thread that posts it: the bus of a
// pipeline that plays all day must never fill up, so every message is read and dropped.
class GraphMonitor
{
public:
    enum class Failure {
        None,
        Source,
        Chain,
        Sink
    };

    // Installs the handler; the monitor stays alive as long as the bus holds it.
    static GraphMonitor* Attach(GstBus* bus);

    // Elements whose errors count as a failed device output.
    void AddSink(GstElement* sink);
    // Elements whose errors count as a failed conversion chain.
    void AddChain(GstElement* element);

    // Blocks until the pipeline has prerolled, failed, or the source gave nothing to play.
    enum class Outcome {
        Prerolled,
        Failed,
        NoOutput,
        TimedOut
    };
    Outcome WaitPreroll(std::chrono::milliseconds timeout);

    void NoteAudioLinked();
    void NoteNoMorePads();
    void NoteLinkFailed();

    Failure FirstFailure() const;
    bool AtEnd() const { return m_atEnd.load(); }
    void ClearEnd() { m_atEnd.store(false); }
    void MarkEnd() { m_atEnd.store(true); }
    // The stream reached its end of stream and is drained; only a restart clears it.
    bool Drained() const { return m_drained.load(); }
    void ClearDrained() { m_drained.store(false); }

private:
    GraphMonitor() = default;
    static int OnMessage(GstBus* bus, void* message, void* self);
    static void Release(void* self);
    void Handle(void* message);
    void Signal();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<GstElement*> m_sinks; // borrowed; the pipeline owns them
    std::vector<GstElement*> m_chain;
    bool m_prerolled = false;
    bool m_audioLinked = false;
    bool m_noMorePads = false;
    Failure m_failure = Failure::None;
    std::atomic<bool> m_atEnd{false};
    std::atomic<bool> m_drained{false};
};

} // namespace ambrel
