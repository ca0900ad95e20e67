/*
 * Passes the player window's audio calls straight to the AE_ functions and returns their int
 * results unchanged, with no checks, retries or state of its own. FrmPlayLogic does the retrying
 * and judges the results. Only the device list needs work here, because it arrives through a raw
 * character buffer.
 */
#include "services/player/FrmPlayAmbrelAudio.h"

#include "services/AmbrelBinding.h"

#include <cstring>
#include <vector>

namespace halvista {

int FrmPlayAmbrelAudio::Init(int players)
{
    return AE_Init(players);
}
int FrmPlayAmbrelAudio::Free()
{
    return AE_Free();
}
int FrmPlayAmbrelAudio::RegistryFilter(const QString& folder)
{
    return AE_RegistryFilter(folder);
}

QByteArray FrmPlayAmbrelAudio::GetDeviceList()
{
    // The export takes no size: the buffer is the size the library promises never to exceed.
    std::vector<char> buffer(DeviceListBytes, '\0');
    AE_GetDeviceList(buffer.data());
    // The length stops at the first NUL, and the bound keeps the scan inside the buffer when there
    // is none. QByteArray copies the bytes, so the result outlives the vector. An untouched buffer
    // gives an empty list.
    return QByteArray(buffer.data(), static_cast<qsizetype>(strnlen(buffer.data(), buffer.size())));
}

int FrmPlayAmbrelAudio::SelectDevice(int index, int device)
{
    return AE_SelectDevice(index, device);
}
int FrmPlayAmbrelAudio::SetFileName(int index, const QString& path)
{
    return AE_SetFileName(index, path);
}
int FrmPlayAmbrelAudio::Open(int index)
{
    return AE_Open(index);
}
int FrmPlayAmbrelAudio::Close(int index)
{
    return AE_Close(index);
}
int FrmPlayAmbrelAudio::Play(int index)
{
    return AE_Play(index);
}
int FrmPlayAmbrelAudio::Pause(int index)
{
    return AE_Pause(index);
}
int FrmPlayAmbrelAudio::Stop(int index)
{
    return AE_Stop(index);
}
int FrmPlayAmbrelAudio::GetStates(int index)
{
    return AE_GetStates(index);
}
int FrmPlayAmbrelAudio::SetVolume(int index, int volume)
{
    return AE_SetVolume(index, volume);
}
int FrmPlayAmbrelAudio::GetFileDuration(int index)
{
    return AE_GetFileDuration(index);
}
int FrmPlayAmbrelAudio::GetPosition(int index)
{
    return AE_GetPosition(index);
}
int FrmPlayAmbrelAudio::SetPosition(int index, int ms)
{
    // Takes milliseconds, while the main slider counts seconds: So1Moved turns 90 into 90000
    // before calling.
    return AE_SetPosition(index, ms);
}
int FrmPlayAmbrelAudio::GetVU(int index, int channel)
{
    return AE_GetVU(index, channel);
}

} // namespace halvista
