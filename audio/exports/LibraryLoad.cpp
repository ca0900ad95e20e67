// What the library does by itself when it is loaded: read its debug switch.
#include "player/LibrarySettings.h"

#include <dlfcn.h>

namespace {

__attribute__((constructor)) void ReadSettingsAtLoad()
{
    try {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&ReadSettingsAtLoad), &info) && info.dli_fname) {
            const std::string path = ambrel::LibrarySettings::SettingsPathFor(info.dli_fname);
            ambrel::LibrarySettings::SetDebugFlag(ambrel::LibrarySettings::ReadDebugFlag(path));
        }
    } catch (...) {
        ambrel::LibrarySettings::SetDebugFlag(false);
    }
}

} // namespace
