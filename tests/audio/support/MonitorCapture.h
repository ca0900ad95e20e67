#pragma once
#include "CaptureRecord.h"

#include <string>

typedef struct _GstElement GstElement;

namespace ambrel::test {

// Records what a sound-server source (a sink's monitor) delivers, as the capture devices do.
class MonitorCapture {
public:
    explicit MonitorCapture(const std::string& source);
    ~MonitorCapture();
    MonitorCapture(const MonitorCapture&) = delete;
    MonitorCapture& operator=(const MonitorCapture&) = delete;

    bool Running() const { return m_running; }
    CaptureRecord& Record() { return m_record; }

private:
    CaptureRecord m_record;
    GstElement* m_pipeline = nullptr;
    bool m_running = false;
};

}  // namespace ambrel::test
