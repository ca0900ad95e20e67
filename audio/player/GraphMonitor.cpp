/*
 * Turns bus messages into a small state that another thread can wait on. The bus calls OnMessage
 * in the posting thread, Handle records preroll, failure or end of stream, and WaitPreroll sleeps
 * until that state settles the outcome. The Note methods feed pad and link results into the same
 * state. Elements should be registered through AddSink and AddChain before they can post errors,
 * since Handle sorts an error by those two lists.
 */
#include "player/GraphMonitor.h"

#include <gst/gst.h>

#include <algorithm>

namespace ambrel {

// The bus owns the monitor and deletes it through Release when the handler goes, so the returned
// pointer is borrowed and must not be used after the bus.
GraphMonitor* GraphMonitor::Attach(GstBus* bus)
{
    auto* monitor = new GraphMonitor();
    gst_bus_set_sync_handler(bus, reinterpret_cast<GstBusSyncHandler>(&GraphMonitor::OnMessage), monitor,
                             &GraphMonitor::Release);
    return monitor;
}

void GraphMonitor::Release(void* self)
{
    delete static_cast<GraphMonitor*>(self);
}

int GraphMonitor::OnMessage(GstBus*, void* message, void* self)
{
    static_cast<GraphMonitor*>(self)->Handle(message);
    // A dropped message is ours to release; kept, it would hold its source element and so
    // the whole pipeline alive.
    gst_message_unref(static_cast<GstMessage*>(message));
    return GST_BUS_DROP;
}

void GraphMonitor::AddSink(GstElement* sink)
{
    std::lock_guard lock(m_mutex);
    m_sinks.push_back(sink);
}

void GraphMonitor::AddChain(GstElement* element)
{
    std::lock_guard lock(m_mutex);
    m_chain.push_back(element);
}

void GraphMonitor::Signal()
{
    m_changed.notify_all();
}

// Wakes nobody, because a linked pad cannot end the wait by itself. It has to come before
// NoteNoMorePads, or the waiter may report NoOutput.
void GraphMonitor::NoteAudioLinked()
{
    std::lock_guard lock(m_mutex);
    m_audioLinked = true;
}

void GraphMonitor::NoteNoMorePads()
{
    {
        std::lock_guard lock(m_mutex);
        m_noMorePads = true;
    }
    Signal();
}

void GraphMonitor::NoteLinkFailed()
{
    {
        std::lock_guard lock(m_mutex);
        // The first failure is kept; later ones are often only its consequences.
        if (m_failure == Failure::None)
            m_failure = Failure::Chain;
    }
    Signal();
}

GraphMonitor::Failure GraphMonitor::FirstFailure() const
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

namespace {

// An error from a child inside a registered bin counts as that bin's error.
bool Within(GstObject* source, const std::vector<GstElement*>& elements)
{
    return std::any_of(elements.begin(), elements.end(), [source](GstElement* e) {
        return source == GST_OBJECT(e) || gst_object_has_as_ancestor(source, GST_OBJECT(e));
    });
}

} // namespace

void GraphMonitor::Handle(void* raw)
{
    auto* message = static_cast<GstMessage*>(raw);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        m_atEnd.store(true);
        m_drained.store(true);
        break;
    case GST_MESSAGE_ASYNC_DONE:
        // Only the pipeline's own message stands for the preroll of the whole graph.
        if (GST_IS_PIPELINE(GST_MESSAGE_SRC(message))) {
            {
                std::lock_guard lock(m_mutex);
                m_prerolled = true;
            }
            Signal();
        }
        break;
    case GST_MESSAGE_ERROR: {
        {
            std::lock_guard lock(m_mutex);
            if (m_failure == Failure::None) {
                GstObject* src = GST_MESSAGE_SRC(message);
                // Sinks are tested first, and whatever neither list claims is put down to the
                // source.
                m_failure = Within(src, m_sinks)   ? Failure::Sink
                            : Within(src, m_chain) ? Failure::Chain
                                                   : Failure::Source;
            }
        }
        Signal();
        break;
    }
    default:
        break;
    }
}

GraphMonitor::Outcome GraphMonitor::WaitPreroll(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping too, so an event that came before this call is not
    // missed.
    const bool done = m_changed.wait_for(lock, timeout, [this] {
        return m_prerolled || m_failure != Failure::None || (m_noMorePads && !m_audioLinked);
    });
    // Failures are tested before preroll, so an error wins when both have happened. One from the
    // source means there is nothing to play and gives NoOutput, not Failed.
    if (m_failure == Failure::Source)
        return Outcome::NoOutput;
    if (m_failure != Failure::None)
        return Outcome::Failed;
    if (m_prerolled)
        return Outcome::Prerolled;
    if (m_noMorePads && !m_audioLinked)
        return Outcome::NoOutput;
    return done ? Outcome::Prerolled : Outcome::TimedOut;
}

} // namespace ambrel
