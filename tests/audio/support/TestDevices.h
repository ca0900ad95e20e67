#pragma once
#include "CaptureRecord.h"

#include <string>
#include <vector>

namespace ambrel::test {

// A device provider for the test process: its devices are capture sinks (real-time fakesinks)
// that record what reached them. The system's own providers are hidden, so a test sees
// exactly these devices. Install before the library builds its device list.
class TestDevices
{
public:
    // defaultIndex marks one device as the system default; -1 marks none. A device whose
    // description starts with "Broken" gives no sink; one starting with "Plain" is a bare
    // real-time sink that records nothing (for measuring the library's own cost).
    static void Install(const std::vector<std::string>& descriptions, int defaultIndex = -1);
    static CaptureRecord& Capture(const std::string& description);
    static void ResetAll();
};

} // namespace ambrel::test
