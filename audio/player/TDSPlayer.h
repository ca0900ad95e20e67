#pragma once
#include "player/TPlayerFilterList.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _GMainContext GMainContext;

namespace ambrel {

enum TdsfStatus : uint8_t {
    sUnOpend = 0,
    sOpened = 1,
    sPlaying = 2,
    sPaused = 3,
    sStopped = 4,
    sEnded = 5
};

enum class FadeEnd {
    None,
    Pause,
    JumpToEnd
};

// One player: one audio file at a time as a GStreamer pipeline, in one of its slots.
class TDSPlayer
{
public:
    explicit TDSPlayer(int slotCount = 1);
    ~TDSPlayer();
    TDSPlayer(const TDSPlayer&) = delete;
    TDSPlayer& operator=(const TDSPlayer&) = delete;

    // 0, or -101 no device, -102 device not listed, -103 no such file, -1/-4/-5/-6 build failures.
    int32_t Open();
    void Play();
    void Pause();
    void Stop();
    void Close();

    const std::string& FileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    int32_t Volume() const;
    void SetVolume(int32_t volume);
    uint32_t FileDuration() const;
    uint32_t Position() const;
    void SetPosition(uint32_t ms);
    // Reading the status finds the end of a playing file, and stops it there.
    TdsfStatus Status();
    uint8_t Pan() const { return m_pan; }
    void SetPan(uint8_t pan);

    int32_t DeviceIndex() const { return m_deviceIndex; }
    void SetDeviceIndex(int32_t device) { m_deviceIndex = device; }
    uint32_t DeviceSet() const { return m_deviceSet; }
    void SetDeviceSet(uint32_t set) { m_deviceSet = set; }
    bool CheckDevices();

    void StartFade(uint32_t time, int32_t from, int32_t to, FadeEnd action);
    void FadeTimer(int slot);
    void SetSlotVolume(int slot, int32_t volume);
    void SeekSlot(int slot, uint32_t ms);
    // 0..65535 from the meter; 0 unless playing. Each read of the meter pauses 10 ms.
    uint16_t GetVULevel(int channel);

    bool Fading() const { return m_fading; }
    int CurrentSlot() const { return m_currentSlot; }
    const std::string& LastOpened() const { return m_lastOpened; }
    const TPlayerFilterList& Slot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }

private:
    int32_t BuildGraph(const std::string& fileName);
    uint32_t ReadDuration() const;
    uint32_t SlotPosition(const TPlayerFilterList& slot) const;
    bool Ended(const TPlayerFilterList& slot) const;
    void CloseSlot(TPlayerFilterList& slot);
    void StopFade(TPlayerFilterList& slot);
    void ApplyVolume(TPlayerFilterList& slot, int32_t volume);
    void ReapplyVolume(TPlayerFilterList& slot);
    void ApplyPan(TPlayerFilterList& slot);
    void SetGraphState(TPlayerFilterList& slot, int state);
    TPlayerFilterList& Current() { return m_slots[static_cast<std::size_t>(m_currentSlot)]; }
    const TPlayerFilterList& Current() const { return m_slots[static_cast<std::size_t>(m_currentSlot)]; }

    static int OnFade(void* data);

    struct FadeTick
    {
        TDSPlayer* player;
        int slot;
    };

    TdsfStatus m_status = sUnOpend;
    bool m_fading = false;
    uint8_t m_pan = 2;
    std::string m_lastOpened;
    std::string m_fileName;
    int m_currentSlot = 0;
    int32_t m_deviceIndex = 0;
    std::vector<TPlayerFilterList> m_slots;
    uint32_t m_deviceSet = 0;
    GMainContext* m_context = nullptr; // the creating thread's; fades tick there
    std::vector<FadeTick> m_ticks;
};

} // namespace ambrel
