#pragma once
// Public face of libambrel.so. Every argument and result is a 32-bit integer or a
// NUL-terminated UTF-8 text; failures are return codes, never exceptions.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// AE_GetDeviceList has no size argument: callers pass a buffer of exactly this many
// bytes and the library never writes more (it cuts after the last whole line, then NUL).
#define AMBREL_DEVICE_LIST_BYTES 4096
#ifdef __cplusplus
inline constexpr int32_t DeviceListBytes = AMBREL_DEVICE_LIST_BYTES;
#endif

#define AMBREL_API __attribute__((visibility("default")))

AMBREL_API int32_t AE_Init(int32_t count);
AMBREL_API int32_t AE_Free(void);
AMBREL_API int32_t AE_SetFileName(int32_t player, const char* path);
AMBREL_API int32_t AE_Open(int32_t player);
AMBREL_API int32_t AE_Play(int32_t player);
AMBREL_API int32_t AE_Pause(int32_t player);
AMBREL_API int32_t AE_Stop(int32_t player);
AMBREL_API int32_t AE_Close(int32_t player);
AMBREL_API int32_t AE_GetStates(int32_t player);
AMBREL_API int32_t AE_GetFileDuration(int32_t player);
AMBREL_API int32_t AE_GetPosition(int32_t player);
AMBREL_API int32_t AE_SetPosition(int32_t player, int32_t ms);
AMBREL_API int32_t AE_SetVolume(int32_t player, int32_t volume);
AMBREL_API int32_t AE_GetVolume(int32_t player);
AMBREL_API int32_t AE_SelectDevice(int32_t player, int32_t device);
AMBREL_API int32_t AE_SelectDeviceList(int32_t player, int32_t mask);
AMBREL_API int32_t AE_SetPan(int32_t player, int32_t pan);
AMBREL_API int32_t AE_GetVU(int32_t player, int32_t channel);
AMBREL_API int32_t AE_FadePlay(int32_t player, int32_t from, int32_t to, int32_t time, int32_t mode);
AMBREL_API int32_t AE_GetDeviceList(char* buffer);
AMBREL_API const char* AE_GetDeviceListVB(void);
AMBREL_API int32_t AE_RegistryFilter(const char* folder);

#ifdef __cplusplus
}
#endif
