// Building one player's pipeline:
//   filesrc ! decodebin ! audioconvert ! audioresample ! stereo ! meter ! volume
//   ! audiopanorama ! tee ! (queue ! audioconvert ! audioresample ! device sink) per device;
// with a single device the tee feeds its conversion directly, with no queue and no thread.
// Where every device sink sets its stream's volume on a sound server, the volume is set there.
#include "player/TDSPlayer.h"

#include "devices/DeviceCatalog.h"
#include "player/GraphMonitor.h"
#include "player/LevelMeter.h"

#include <gst/audio/streamvolume.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>

namespace ambrel {

namespace {

constexpr auto kPrerollTimeout = std::chrono::milliseconds(5000);
// Small branch queues: on sinks without a volume of their own the volume is applied before
// the tee, so whatever a queue holds is heard after a volume change.
constexpr guint64 kBranchQueueNs = 100 * GST_MSECOND;

// The sound server wakes for a stream according to how much it may keep queued, less what the
// stream writes at a time: a long buffer written in short segments lets it mix in large blocks
// and wake seldom. Volume is set on the server's stream, so nothing queued delays it.
constexpr gint64 kSinkLatencyUs = 10000;
constexpr gint64 kSinkBufferUs = 400000;

GstElement* Make(const char* factory, const char* name = nullptr)
{
    return gst_element_factory_make(factory, name);
}

void SetIfPresent(GstElement* element, const char* property, gint64 value)
{
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), property))
        g_object_set(element, property, value, nullptr);
}

struct PadLink
{
    GstElement* target;
    GraphMonitor* monitor;
};

void OnPadAdded(GstElement*, GstPad* pad, gpointer data)
{
    auto* link = static_cast<PadLink*>(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const bool audio = caps && gst_caps_get_size(caps) > 0
                       && g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
    if (caps)
        gst_caps_unref(caps);
    if (!audio)
        return;
    GstPad* sink = gst_element_get_static_pad(link->target, "sink");
    if (!sink)
        return;
    if (!gst_pad_is_linked(sink)) {
        if (GST_PAD_LINK_SUCCESSFUL(gst_pad_link(pad, sink)))
            link->monitor->NoteAudioLinked();
        else
            link->monitor->NoteLinkFailed();
    }
    gst_object_unref(sink);
}

void OnNoMorePads(GstElement*, gpointer data)
{
    static_cast<PadLink*>(data)->monitor->NoteNoMorePads();
}

void FreePadLink(gpointer data, GClosure*)
{
    delete static_cast<PadLink*>(data);
}

// A device's output: conversion so any sink accepts the stream, then the sink itself.
// Returns the element to link into, or nullptr when the sink cannot be had.
GstElement* AddOutput(GstBin* bin, GraphMonitor* monitor, int device, GstElement** sinkOut)
{
    const std::string name = DeviceCatalog::Line(device);
    GstElement* sink = DeviceCatalog::MakeSink(device, name.c_str());
    if (!sink)
        return nullptr;
    SetIfPresent(sink, "buffer-time", kSinkBufferUs);
    SetIfPresent(sink, "latency-time", kSinkLatencyUs);
    if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(gst_object_ref_sink(sink));
        return nullptr;
    }
    GstElement* convert = Make("audioconvert");
    GstElement* resample = Make("audioresample");
    if (!convert || !resample) {
        gst_element_set_state(sink, GST_STATE_NULL);
        for (GstElement* e : {sink, convert, resample})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return nullptr;
    }
    gst_bin_add_many(bin, convert, resample, sink, nullptr);
    monitor->AddSink(sink);
    if (!gst_element_link_many(convert, resample, sink, nullptr))
        return nullptr;
    *sinkOut = sink;
    return convert;
}

} // namespace

int32_t TDSPlayer::BuildGraph(const std::string& fileName)
{
    auto& slot = Current();
    int32_t r = 0;
    slot.Graph = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr)));
    GstBin* bin = GST_BIN(slot.Graph);
    GstBus* bus = gst_element_get_bus(slot.Graph);
    GraphMonitor* monitor = GraphMonitor::Attach(bus);
    gst_object_unref(bus);
    slot.Monitor = monitor;

    GstElement* source = Make("filesrc", "source");
    GstElement* decoder = Make("decodebin", "decoder");
    if (!source || !decoder) {
        for (GstElement* e : {source, decoder})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return -1;
    }
    g_object_set(source, "location", fileName.c_str(), nullptr);
    gst_bin_add_many(bin, source, decoder, nullptr);
    gst_element_link(source, decoder);
    slot.SourceFilter = decoder;

    // Conversion to stereo, the meter (before volume and balance), volume, balance.
    GstElement* convert = Make("audioconvert", "convert");
    GstElement* resample = Make("audioresample", "resample");
    GstElement* stereo = Make("capsfilter", "stereo");
    // The meter is a probe on a pass-through element: GStreamer's level element costs a
    // message every interval and complains about streams that end before they have a format.
    GstElement* meter = Make("identity", "meter");
    GstElement* volume = Make("volume", "volume");
    GstElement* pan = Make("audiopanorama", "balance");
    GstElement* tee = Make("tee", "tee");
    const bool haveTee = tee != nullptr;
    const int32_t chainFailure = haveTee ? -4 : -5;
    const int32_t outputFailure = haveTee ? -5 : -6;

    if (!convert || !resample || !stereo || !volume || !pan) {
        for (GstElement* e : {convert, resample, stereo, meter, volume, pan, tee})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return chainFailure;
    }
    GstCaps* caps = gst_caps_from_string(LevelMeter::Caps());
    g_object_set(stereo, "caps", caps, nullptr);
    gst_caps_unref(caps);
    gst_util_set_object_arg(G_OBJECT(pan), "method", "simple");
    gst_bin_add_many(bin, convert, resample, stereo, volume, pan, nullptr);
    for (GstElement* e : {convert, resample, stereo, volume, pan})
        monitor->AddChain(e);
    if (!gst_element_link_many(convert, resample, stereo, nullptr))
        r = chainFailure;
    GstElement* beforeVolume = stereo;
    if (meter) {
        g_object_set(meter, "silent", TRUE, nullptr);
        gst_bin_add(bin, meter);
        monitor->AddChain(meter);
        if (!gst_element_link(stereo, meter))
            r = chainFailure;
        beforeVolume = meter;
        slot.MeterFilter = meter;
        slot.Meter = LevelMeter::Attach(meter);
    }
    if (!gst_element_link(beforeVolume, volume) || !gst_element_link(volume, pan))
        r = chainFailure;
    slot.VolumeFilter = volume;
    slot.PanFilter = pan;
    // The open must not run a moment of audio at another volume or balance.
    g_object_set(volume, "volume", 1.0, nullptr);
    slot.BasicAudio = true;
    SetVolume(slot.SlotVolume);
    SetPan(m_pan);
    slot.BasicAudio = false;

    g_signal_connect_data(decoder, "pad-added", G_CALLBACK(OnPadAdded), new PadLink{convert, monitor}, FreePadLink,
                          GConnectFlags(0));
    g_signal_connect_data(decoder, "no-more-pads", G_CALLBACK(OnNoMorePads), new PadLink{convert, monitor}, FreePadLink,
                          GConnectFlags(0));

    int outputs = 0;
    std::vector<GstElement*> sinks;
    if (haveTee) {
        gst_bin_add(bin, tee);
        monitor->AddChain(tee);
        slot.TeeFilter = tee;
        if (!gst_element_link(pan, tee))
            r = chainFailure;
        uint32_t set = m_deviceSet;
        if (set == 0 && m_deviceIndex >= 0 && m_deviceIndex <= 31)
            set = 1u << m_deviceIndex;
        const int last = std::min(DeviceCatalog::Count() - 1, 31);
        int chosen = 0;
        for (int i = 0; i <= last; ++i)
            chosen += (set & (1u << i)) ? 1 : 0;
        for (int i = 0; i <= last; ++i) {
            if (!(set & (1u << i)))
                continue;
            GstElement* sink = nullptr;
            GstElement* input = AddOutput(bin, monitor, i, &sink);
            if (!input) {
                r = outputFailure;
                break;
            }
            // Several devices need a queue each, so one sink waiting for its device never
            // holds back the others; a single device runs in the decoder's thread.
            GstElement* branch = input;
            if (chosen > 1) {
                GstElement* queue = Make("queue");
                if (!queue) {
                    r = outputFailure;
                    break;
                }
                g_object_set(queue, "max-size-buffers", 0u, "max-size-bytes", 0u, "max-size-time", kBranchQueueNs,
                             nullptr);
                gst_bin_add(bin, queue);
                monitor->AddSink(queue);
                if (!gst_element_link(queue, input)) {
                    r = outputFailure;
                    break;
                }
                branch = queue;
            }
            if (!gst_element_link(tee, branch)) {
                r = outputFailure;
                break;
            }
            slot.RendererFilter = sink;
            sinks.push_back(sink);
            ++outputs;
        }
    } else {
        GstElement* sink = nullptr;
        GstElement* input = AddOutput(bin, monitor, m_deviceIndex, &sink);
        if (!input || !gst_element_link(pan, input))
            r = outputFailure;
        else {
            slot.RendererFilter = sink;
            sinks.push_back(sink);
            ++outputs;
        }
    }
    if (r < 0) {
        gst_element_set_state(slot.Graph, GST_STATE_NULL);
        return r;
    }
    if (outputs == 0) {
        g_object_set(tee, "allow-not-linked", TRUE, nullptr);
        return 0;
    }
    // A sound server's sink applies its stream's volume as it mixes, so a change is heard at
    // once; the volume element sits before everything the sink keeps queued. It then stays at
    // unity, where it passes buffers through untouched.
    if (std::all_of(sinks.begin(), sinks.end(), [](GstElement* s) { return GST_IS_STREAM_VOLUME(s); })) {
        slot.SinkVolumes = sinks;
        g_object_set(volume, "volume", 1.0, nullptr);
        slot.BasicAudio = true;
        SetVolume(slot.SlotVolume);
        slot.BasicAudio = false;
    }

    const GstStateChangeReturn change = gst_element_set_state(slot.Graph, GST_STATE_PAUSED);
    GraphMonitor::Outcome outcome = GraphMonitor::Outcome::Prerolled;
    if (change == GST_STATE_CHANGE_ASYNC || change == GST_STATE_CHANGE_FAILURE)
        outcome =
            monitor->WaitPreroll(change == GST_STATE_CHANGE_FAILURE ? std::chrono::milliseconds(0) : kPrerollTimeout);
    if (change == GST_STATE_CHANGE_FAILURE && outcome != GraphMonitor::Outcome::Failed)
        outcome = GraphMonitor::Outcome::NoOutput;

    switch (outcome) {
    case GraphMonitor::Outcome::Prerolled:
        slot.PrerolledAtUs = g_get_monotonic_time();
        return 0;
    case GraphMonitor::Outcome::NoOutput:
        // Nothing playable came out of the source: the open stands, with no length.
        gst_element_set_state(slot.Graph, GST_STATE_NULL);
        return 0;
    case GraphMonitor::Outcome::Failed:
    case GraphMonitor::Outcome::TimedOut:
        break;
    }
    gst_element_set_state(slot.Graph, GST_STATE_NULL);
    return monitor->FirstFailure() == GraphMonitor::Failure::Chain ? chainFailure : outputFailure;
}

} // namespace ambrel
