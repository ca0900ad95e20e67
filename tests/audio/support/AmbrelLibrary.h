/*
 * Loads libambrel.so at run time and gives tests typed pointers to its exported functions. The
 * first Get call finds the library beside the running executable, opens it and binds each pointer
 * by its exported name; later calls return the same object. The member list and the binding list
 * must name the same functions, since a member without a binding stays null.
 */
#pragma once
// The built library, loaded from the program folder (build/bin) as the console loads it.
#include "exports/ambrel.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace ambrel::test {

struct AmbrelLibrary
{
// decltype takes the signature from the exports header without using the symbol, so the test
// binary needs no link to the library for it.
#define AMBREL_FN(name) decltype(&::name) name = nullptr
    AMBREL_FN(AE_Init);
    AMBREL_FN(AE_Free);
    AMBREL_FN(AE_SetFileName);
    AMBREL_FN(AE_Open);
    AMBREL_FN(AE_Play);
    AMBREL_FN(AE_Pause);
    AMBREL_FN(AE_Stop);
    AMBREL_FN(AE_Close);
    AMBREL_FN(AE_GetStates);
    AMBREL_FN(AE_GetFileDuration);
    AMBREL_FN(AE_GetPosition);
    AMBREL_FN(AE_SetPosition);
    AMBREL_FN(AE_SetVolume);
    AMBREL_FN(AE_GetVolume);
    AMBREL_FN(AE_SelectDevice);
    AMBREL_FN(AE_SelectDeviceList);
    AMBREL_FN(AE_SetPan);
    AMBREL_FN(AE_GetVU);
    AMBREL_FN(AE_FadePlay);
    AMBREL_FN(AE_GetDeviceList);
    AMBREL_FN(AE_GetDeviceListVB);
    AMBREL_FN(AE_RegistryFilter);
#undef AMBREL_FN
    void* handle = nullptr;

    static AmbrelLibrary& Get()
    {
        // The initializer runs once, even with several threads; if it throws, the next Get tries
        // again.
        static AmbrelLibrary* lib = [] {
            // By its full path: the sanitizer's dlopen does not search the binary's $ORIGIN.
            const std::string path =
                (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libambrel.so").string();
            auto l = std::make_unique<AmbrelLibrary>();
            // RTLD_NOW makes unresolved functions fail here rather than at their first call, and
            // RTLD_LOCAL keeps the library's symbols out of global lookup.
            l->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!l->handle)
                throw std::runtime_error("cannot load " + path + ": " + dlerror());
#define AMBREL_BIND(name) l->name = reinterpret_cast<decltype(l->name)>(dlsym(l->handle, #name))
            AMBREL_BIND(AE_Init);
            AMBREL_BIND(AE_Free);
            AMBREL_BIND(AE_SetFileName);
            AMBREL_BIND(AE_Open);
            AMBREL_BIND(AE_Play);
            AMBREL_BIND(AE_Pause);
            AMBREL_BIND(AE_Stop);
            AMBREL_BIND(AE_Close);
            AMBREL_BIND(AE_GetStates);
            AMBREL_BIND(AE_GetFileDuration);
            AMBREL_BIND(AE_GetPosition);
            AMBREL_BIND(AE_SetPosition);
            AMBREL_BIND(AE_SetVolume);
            AMBREL_BIND(AE_GetVolume);
            AMBREL_BIND(AE_SelectDevice);
            AMBREL_BIND(AE_SelectDeviceList);
            AMBREL_BIND(AE_SetPan);
            AMBREL_BIND(AE_GetVU);
            AMBREL_BIND(AE_FadePlay);
            AMBREL_BIND(AE_GetDeviceList);
            AMBREL_BIND(AE_GetDeviceListVB);
            AMBREL_BIND(AE_RegistryFilter);
#undef AMBREL_BIND
            // Neither deleted nor closed, so the pointers stay valid until the process ends.
            return l.release();
        }();
        return *lib;
    }
};

} // namespace ambrel::test
