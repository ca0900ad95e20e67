/*
 * Gives FrmPlayLogic the real library behind the FrmPlayAudio interface. Objects hold no data, so
 * whatever lasts between calls lives in the library, keyed by player index.
 */
#pragma once

#include "services/player/FrmPlayAudio.h"

namespace halvista {

// The player window's audio calls on the bound library.
class FrmPlayAmbrelAudio final : public FrmPlayAudio
{
public:
    int Init(int players) override;
    // Unload switches Timer1 off before this, so no tick is left to ask for a position.
    int Free() override;
    int RegistryFilter(const QString& folder) override;
    QByteArray GetDeviceList() override;
    int SelectDevice(int index, int device) override;
    int SetFileName(int index, const QString& path) override;
    int Open(int index) override;
    int Close(int index) override;
    int Play(int index) override;
    int Pause(int index) override;
    int Stop(int index) override;
    int GetStates(int index) override;
    int SetVolume(int index, int volume) override;
    int GetFileDuration(int index) override;
    int GetPosition(int index) override;
    int SetPosition(int index, int ms) override;
    int GetVU(int index, int channel) override;
};

} // namespace halvista
