/*
 * Records a sound-server source through a GStreamer pipeline that turns its audio into stereo
 * 32-bit floats and hands each buffer to a CaptureRecord. The constructor builds and starts the
 * pipeline and the destructor stops it; Running tells whether the start was accepted.
 */
#include "MonitorCapture.h"

#include <gst/gst.h>

namespace ambrel::test {

namespace {
void OnHandoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer data)
{
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    // Eight bytes make one stereo frame, so 3840 bytes count as 480. The time is passed as 0, so
    // FirstPtsMs tells only whether something arrived.
    static_cast<CaptureRecord*>(data)->Add(reinterpret_cast<const float*>(map.data),
                                           map.size / (2 * sizeof(float)), 0);
    gst_buffer_unmap(buffer, &map);
}
}  // namespace

MonitorCapture::MonitorCapture(const std::string& source)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    const std::string description = "pulsesrc device=" + source
                                  + " latency-time=10000 buffer-time=40000 ! audioconvert ! "
                                    "audio/x-raw,format=F32LE,channels=2,layout=interleaved ! "
                                    "fakesink name=out sync=false signal-handoffs=true";
    GError* error = nullptr;
    m_pipeline = gst_parse_launch(description.c_str(), &error);
    // gst_parse_launch can return a partial pipeline along with an error, so both are released.
    if (error) {
        g_error_free(error);
        if (m_pipeline)
            gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        return;
    }
    GstElement* out = gst_bin_get_by_name(GST_BIN(m_pipeline), "out");
    g_signal_connect(out, "handoff", G_CALLBACK(OnHandoff), &m_record);
    gst_object_unref(out);
    m_running = gst_element_set_state(m_pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

MonitorCapture::~MonitorCapture()
{
    if (m_pipeline) {
        // Stops the streaming thread before m_record, which the handler writes to, is destroyed.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
}

}  // namespace ambrel::test
