// ambrel-measure: opens each file on the audio library's player as the console does and prints its
// length, so a script can tell whether the sound server gives the library a device to play on.
#include "exports/ambrel.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char* Reason(int32_t code)
{
    switch (code) {
    case -101:
        return "no sound device (is a sound server running?)";
    case -102:
        return "the chosen sound device is not listed";
    case -103:
        return "no such file";
    default:
        return "the file does not open";
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs("usage: ambrel-measure FILE...\n"
                   "Prints \"FILE<TAB>SECONDS\" for each file the audio library opens on its first device,\n"
                   "a message on standard error for each it does not; fails when one does not open.\n",
                   stderr);
        return 2;
    }
    if (AE_Init(1) < 1) {
        std::fputs("ambrel-measure: the audio library did not start (GStreamer)\n", stderr);
        return 1;
    }
    std::vector<char> devices(DeviceListBytes, '\0');
    AE_GetDeviceList(devices.data());
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        AE_SetFileName(0, argv[i]);
        const int32_t opened = AE_Open(0);
        if (opened != 0) {
            std::fprintf(stderr, "ambrel-measure: %s: %s (%d)\n", argv[i], Reason(opened), opened);
            ++failed;
            continue;
        }
        std::printf("%s\t%.1f\n", argv[i], AE_GetFileDuration(0) / 1000.0);
        AE_Close(0);
    }
    AE_Free();
    return failed == 0 ? 0 : 1;
}
