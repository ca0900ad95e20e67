#pragma once
#include <cstddef>
#include <string>
#include <vector>

typedef struct _GstDevice GstDevice;
typedef struct _GstElement GstElement;

namespace ambrel {

// The output devices seen once per process: line 0 is the system's default output,
// then every "Audio/Sink" device in the monitor's order. A line number is a device.
class DeviceCatalog
{
public:
    static constexpr const char* kDefaultLine = "系统默认输出";

    // Fills the list the first time it is called in the process; later calls do nothing.
    static void BuildOnce();
    static bool Built();

    static int Count();
    static std::string Line(int device); // "(n) description", or "" out of range
    static std::string Text();           // every line followed by CR LF
    // The text cut after the last whole line that fits in `bytes` with its NUL.
    static std::size_t CopyText(char* buffer, std::size_t bytes);

    // A new sink element for a device line; nullptr when it cannot be made.
    static GstElement* MakeSink(int device, const char* name);

private:
    struct Entry
    {
        std::string line;
        GstDevice* device = nullptr; // owned for the process's life
    };
    static std::vector<Entry>& Entries();
    static bool& BuiltFlag();
};

} // namespace ambrel
