#include "devices/SinkLoopHold.h"

#include "devices/DeviceCatalog.h"

#include <gst/gst.h>

#include <cstring>
#include <string>

namespace ambrel {

namespace {

// The sink whose elements share one client main loop per process.
constexpr const char* kServerSink = "pulsesink";

GstElement* g_held = nullptr;

bool IsServerSink(GstElement* sink)
{
    GstElementFactory* factory = gst_element_get_factory(sink);
    return factory && std::strcmp(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), kServerSink) == 0;
}

} // namespace

void SinkLoopHold::Take()
{
    if (g_held)
        return;
    for (int device = 0; device < DeviceCatalog::Count(); ++device) {
        GstElement* sink = DeviceCatalog::MakeSink(device, "loop-hold");
        if (!sink)
            continue;
        gst_object_ref_sink(sink);
        if (!IsServerSink(sink)) {
            gst_object_unref(sink);
            continue;
        }
        // A client name of its own: the players' sinks share one connection by name, and one held
        // here would outlive a restart of the server and fail every later open.
        gchar* client = nullptr;
        g_object_get(sink, "client-name", &client, nullptr);
        const std::string name = std::string(client ? client : "ambrel") + " (held)";
        g_free(client);
        g_object_set(sink, "client-name", name.c_str(), nullptr);
        if (gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
            gst_element_set_state(sink, GST_STATE_NULL);
            gst_object_unref(sink);
            return;
        }
        g_held = sink;
        return;
    }
}

void SinkLoopHold::Drop()
{
    if (!g_held)
        return;
    gst_element_set_state(g_held, GST_STATE_NULL);
    gst_object_unref(g_held);
    g_held = nullptr;
}

} // namespace ambrel
