/*
 * Hands the player window's audio calls to the AE_ functions one to one and returns their result
 * codes unchanged, so judging a failure is left to the caller. The device list is the exception:
 * it is collected in a local buffer and returned as a byte array.
 */
#include "services/player/PlayerWindowAmbrelAudio.h"

#include "services/AmbrelBinding.h"

#include <cstring>
#include <vector>

namespace halvista {

int PlayerWindowAmbrelAudio::Init(int players)
{
    return AE_Init(players);
}
int PlayerWindowAmbrelAudio::Free()
{
    return AE_Free();
}
int PlayerWindowAmbrelAudio::RegistryFilter(const QString& folder)
{
    return AE_RegistryFilter(folder);
}

QByteArray PlayerWindowAmbrelAudio::GetDeviceList()
{
    // The export takes no size: the buffer is the size the library promises never to exceed.
    std::vector<char> buffer(DeviceListBytes, '\0');
    AE_GetDeviceList(buffer.data());
    // The text ends at the first zero byte, or at the buffer's end if there is none; strnlen never
    // reads past it. The bytes are copied because the buffer dies with this call. As it starts
    // zeroed, a call that writes nothing gives an empty list.
    return QByteArray(buffer.data(), static_cast<qsizetype>(strnlen(buffer.data(), buffer.size())));
}

int PlayerWindowAmbrelAudio::SelectDevice(int index, int device)
{
    return AE_SelectDevice(index, device);
}
int PlayerWindowAmbrelAudio::SetFileName(int index, const QString& path)
{
    return AE_SetFileName(index, path);
}
int PlayerWindowAmbrelAudio::Open(int index)
{
    return AE_Open(index);
}
int PlayerWindowAmbrelAudio::Close(int index)
{
    return AE_Close(index);
}
int PlayerWindowAmbrelAudio::Play(int index)
{
    return AE_Play(index);
}
int PlayerWindowAmbrelAudio::Pause(int index)
{
    return AE_Pause(index);
}
int PlayerWindowAmbrelAudio::Stop(int index)
{
    return AE_Stop(index);
}
int PlayerWindowAmbrelAudio::SetVolume(int index, int volume)
{
    return AE_SetVolume(index, volume);
}
int PlayerWindowAmbrelAudio::GetFileDuration(int index)
{
    return AE_GetFileDuration(index);
}
int PlayerWindowAmbrelAudio::GetPosition(int index)
{
    return AE_GetPosition(index);
}
int PlayerWindowAmbrelAudio::SetPosition(int index, int ms)
{
    return AE_SetPosition(index, ms);
}
int PlayerWindowAmbrelAudio::GetVU(int index, int channel)
{
    return AE_GetVU(index, channel);
}

} // namespace halvista
