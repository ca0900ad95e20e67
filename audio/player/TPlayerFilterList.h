#pragma once
#include <cstdint>
#include <memory>
#include <vector>

typedef struct _GstElement GstElement;
typedef struct _GSource GSource;

namespace ambrel {

class GraphMonitor;
class LevelMeter;

// One slot of a player: the pipeline of one open and the fade state that goes with it.
struct TPlayerFilterList
{
    GstElement* Graph = nullptr; // the pipeline; owned
    // Set only by an open that succeeded.
    bool MediaControl = false;
    bool BasicAudio = false;
    bool MediaSeeking = false;
    // Elements of the pipeline, owned by it.
    GstElement* SourceFilter = nullptr;
    GstElement* RendererFilter = nullptr;
    GstElement* MeterFilter = nullptr;
    GstElement* TeeFilter = nullptr;
    GstElement* VolumeFilter = nullptr;
    GstElement* PanFilter = nullptr;
    // Device sinks that set their stream's volume on the sound server, where every sink can;
    // the volume is then applied there and VolumeFilter stays at unity.
    std::vector<GstElement*> SinkVolumes;
    GraphMonitor* Monitor = nullptr;   // lives as long as the pipeline's bus
    std::shared_ptr<LevelMeter> Meter; // what MeterFilter measured

    int32_t FadeLevel = 0;
    int32_t FadeTarget = 0;
    int32_t FadeStep = 0;
    int32_t SlotVolume = 100;
    bool PauseAtEnd = false;
    bool JumpToEnd = false;
    uint32_t Duration = 0;
    // When the graph last prerolled from READY without playing since (monotonic µs); -1 once
    // it has been set playing.
    int64_t PrerolledAtUs = -1;

    // The fade timer: a GLib timeout of the player's thread; null while disabled.
    GSource* FadeClock = nullptr;
    uint32_t FadeInterval = 1000;
};

} // namespace ambrel
