#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace halvista {

// The device list text never needs more room than this, and the library never writes more.
inline constexpr int DeviceListBytes = 4096;

// The audio library's exports, as the console calls them.
namespace ambrel {
using InitFn = std::int32_t (*)(std::int32_t);
using FreeFn = std::int32_t (*)();
using SetFileNameFn = std::int32_t (*)(std::int32_t, const char*);
using PlayerFn = std::int32_t (*)(std::int32_t);                    // Open, Play, Pause, Stop, Close, getters
using PlayerValueFn = std::int32_t (*)(std::int32_t, std::int32_t); // SetPosition, SetVolume, ...
using FadePlayFn = std::int32_t (*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using GetDeviceListFn = std::int32_t (*)(char*);
using GetDeviceListVBFn = const char* (*)();
using RegistryFilterFn = std::int32_t (*)(const char*);
} // namespace ambrel

// Binds libambrel.so at the first AE_ call (AppDir/libambrel.so first, then the system's
// library search) and each function by name at its own first call. A library or function
// that cannot be bound ends the program with a message and a non-zero exit status.
class AmbrelBinding
{
public:
    enum Function {
        Init,
        Free,
        SetFileName,
        Open,
        Play,
        Pause,
        Stop,
        Close,
        GetStates,
        GetFileDuration,
        GetPosition,
        SetPosition,
        SetVolume,
        GetVolume,
        SelectDevice,
        SelectDeviceList,
        SetPan,
        GetVU,
        FadePlay,
        GetDeviceList,
        GetDeviceListVB,
        RegistryFilter,
        FunctionCount
    };

    static constexpr int kBindFailedExit = 3;

    // The console core's binding.
    static AmbrelBinding& instance();

    // The address of the function; never returns without one.
    void* resolve(Function function);

    // The file the library was loaded from, empty while it is not loaded.
    QString loadedPath() const { return m_path; }

    // Forgets the library and every bound function, so the next call binds afresh.
    void unload();

private:
    // Only the console core makes one.
    friend class ConsoleCore;
    AmbrelBinding() = default;
    void load();
    [[noreturn]] void fail(const QString& message, const QString& detail);

    void* m_handle = nullptr;
    QString m_path;
    std::array<void*, FunctionCount> m_functions{};
};

std::int32_t AE_Init(std::int32_t count);
std::int32_t AE_Free();
std::int32_t AE_SetFileName(std::int32_t player, const QString& path);
std::int32_t AE_Open(std::int32_t player);
std::int32_t AE_Play(std::int32_t player);
std::int32_t AE_Pause(std::int32_t player);
std::int32_t AE_Stop(std::int32_t player);
std::int32_t AE_Close(std::int32_t player);
std::int32_t AE_GetStates(std::int32_t player);
std::int32_t AE_GetFileDuration(std::int32_t player);
std::int32_t AE_GetPosition(std::int32_t player);
std::int32_t AE_SetPosition(std::int32_t player, std::int32_t ms);
std::int32_t AE_SetVolume(std::int32_t player, std::int32_t volume);
std::int32_t AE_GetVolume(std::int32_t player);
std::int32_t AE_SelectDevice(std::int32_t player, std::int32_t device);
std::int32_t AE_SelectDeviceList(std::int32_t player, std::int32_t mask);
std::int32_t AE_SetPan(std::int32_t player, std::int32_t pan);
std::int32_t AE_GetVU(std::int32_t player, std::int32_t channel);
std::int32_t AE_FadePlay(std::int32_t player, std::int32_t from, std::int32_t to, std::int32_t timeMs,
                         std::int32_t mode);
// `buffer` must hold DeviceListBytes bytes.
std::int32_t AE_GetDeviceList(char* buffer);
QString AE_GetDeviceListVB();
std::int32_t AE_RegistryFilter(const QString& folder);

} // namespace halvista
