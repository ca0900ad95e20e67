#pragma once

#include <QByteArray>
#include <QString>

namespace halvista {

// The audio library as the player window uses it: one method per AE_ call, same arguments
// and results. Production goes through the bound library; tests put a scripted fake in.
class FrmPlayAudio
{
public:
    virtual ~FrmPlayAudio() = default;

    virtual int Init(int players) = 0;
    virtual int Free() = 0;
    virtual int RegistryFilter(const QString& folder) = 0;
    // The device-list text as the library wrote it into the console's buffer.
    virtual QByteArray GetDeviceList() = 0;
    virtual int SelectDevice(int index, int device) = 0;

    virtual int SetFileName(int index, const QString& path) = 0;
    virtual int Open(int index) = 0;
    virtual int Close(int index) = 0;
    virtual int Play(int index) = 0;
    virtual int Pause(int index) = 0;
    virtual int Stop(int index) = 0;
    // The player's state; kEnded once the last sound of the file has been played out.
    virtual int GetStates(int index) = 0;
    static constexpr int kEnded = 5;
    virtual int SetVolume(int index, int volume) = 0;
    virtual int GetFileDuration(int index) = 0;
    virtual int GetPosition(int index) = 0;
    virtual int SetPosition(int index, int ms) = 0;
    virtual int GetVU(int index, int channel) = 0;
};

} // namespace halvista
