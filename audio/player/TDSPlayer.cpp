#include "player/TDSPlayer.h"

#include "devices/DeviceCatalog.h"
#include "player/DecoderCheck.h"
#include "player/GraphDump.h"
#include "player/GraphMonitor.h"
#include "player/LevelMeter.h"
#include "player/LibrarySettings.h"
#include "player/Mp3Length.h"
#include "player/VolumeScale.h"

#include <gst/gst.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace ambrel {

namespace {

// Longer than this held paused since its preroll, a graph is started afresh at its first play.
constexpr gint64 kHeldRestartUs = 30000;

bool FileExists(const std::string& path)
{
    struct stat st
    {
    };
    return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

uint32_t ToMs(gint64 ns)
{
    return static_cast<uint32_t>(static_cast<guint64>(ns) / GST_MSECOND);
}

} // namespace

TDSPlayer::TDSPlayer(int slotCount)
{
    if (!gst_is_initialized())
        gst_init_check(nullptr, nullptr, nullptr);
    DeviceCatalog::BuildOnce();
    DecoderCheck::ReportOnce();
    m_context = g_main_context_ref_thread_default();
    const int count = std::max(slotCount, 1);
    m_slots.resize(static_cast<std::size_t>(count));
    m_ticks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_ticks.push_back({this, i});
}

TDSPlayer::~TDSPlayer()
{
    Close();
    for (auto& slot : m_slots) {
        StopFade(slot);
        CloseSlot(slot);
    }
    m_slots.clear();
    g_main_context_unref(m_context);
}

int32_t TDSPlayer::Open()
{
    if (DeviceCatalog::Count() == 0)
        return -101;
    if (!CheckDevices())
        return -102;
    if (!FileExists(m_fileName))
        return -103;
    // The same text as the graph already built: keep it, with its position.
    if (!m_fileName.empty() && m_fileName == m_lastOpened) {
        Stop();
        m_status = sOpened;
        return 0;
    }
    m_currentSlot = (m_currentSlot + 1) % static_cast<int>(m_slots.size());
    GraphDump::RemoveCurrent();
    Close();

    const int32_t r = BuildGraph(m_fileName);
    if (r < 0)
        return r;
    auto& slot = Current();
    m_lastOpened = m_fileName;
    slot.MediaControl = true;
    slot.MediaSeeking = true;
    slot.BasicAudio = slot.VolumeFilter != nullptr;
    SetPan(m_pan);
    SetVolume(slot.SlotVolume);
    m_status = sOpened;
    slot.Duration = ReadDuration();
    if (LibrarySettings::DebugFlag())
        GraphDump::Write(GST_BIN(slot.Graph));
    return r;
}

void TDSPlayer::SetGraphState(TPlayerFilterList& slot, int state)
{
    if (slot.Graph)
        gst_element_set_state(slot.Graph, static_cast<GstState>(state));
}

void TDSPlayer::Play()
{
    auto& slot = Current();
    if (!slot.MediaControl)
        return;
    m_status = sPlaying;
    slot.PauseAtEnd = false;
    slot.JumpToEnd = false;
    // A graph that has never played since it prerolled keeps a sink clock that ran on while
    // it waited: set playing, it stays silent for as long as it was held. Held more than a
    // moment, it is started afresh from READY, at the position it held.
    if (slot.Graph && slot.PrerolledAtUs >= 0 && g_get_monotonic_time() - slot.PrerolledAtUs > kHeldRestartUs) {
        const uint32_t held = SlotPosition(slot);
        gst_element_set_state(slot.Graph, GST_STATE_READY);
        if (gst_element_set_state(slot.Graph, GST_STATE_PAUSED) == GST_STATE_CHANGE_ASYNC)
            gst_element_get_state(slot.Graph, nullptr, nullptr, 5 * GST_SECOND);
        if (held > 0
            && gst_element_seek_simple(slot.Graph, GST_FORMAT_TIME,
                                       static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                       static_cast<gint64>(held) * GST_MSECOND))
            gst_element_get_state(slot.Graph, nullptr, nullptr, GST_SECOND);
        ReapplyVolume(slot);
    }
    slot.PrerolledAtUs = -1;
    SetGraphState(slot, GST_STATE_PLAYING);
}

void TDSPlayer::Pause()
{
    auto& slot = Current();
    if (!slot.MediaControl)
        return;
    m_status = sPaused;
    slot.PauseAtEnd = false;
    slot.JumpToEnd = false;
    SetGraphState(slot, GST_STATE_PAUSED);
}

void TDSPlayer::Stop()
{
    auto& slot = Current();
    if (!slot.MediaControl)
        return;
    m_status = sStopped;
    slot.PauseAtEnd = false;
    slot.JumpToEnd = false;
    // Paused, not READY: a stopped player keeps its position.
    SetGraphState(slot, GST_STATE_PAUSED);
}

void TDSPlayer::CloseSlot(TPlayerFilterList& slot)
{
    if (slot.Graph) {
        gst_element_set_state(slot.Graph, GST_STATE_NULL);
        gst_object_unref(slot.Graph);
    }
    slot.Graph = nullptr;
    slot.MediaControl = slot.BasicAudio = slot.MediaSeeking = false;
    slot.SourceFilter = slot.RendererFilter = slot.MeterFilter = slot.TeeFilter = nullptr;
    slot.VolumeFilter = slot.PanFilter = nullptr;
    slot.SinkVolumes.clear();
    slot.Monitor = nullptr;
    slot.Meter.reset();
    slot.Duration = 0;
    slot.PrerolledAtUs = -1;
}

void TDSPlayer::Close()
{
    auto& slot = Current();
    StopFade(slot);
    CloseSlot(slot);
    m_status = sUnOpend;
    m_lastOpened.clear();
}

int32_t TDSPlayer::Volume() const
{
    return Current().SlotVolume;
}

void TDSPlayer::ApplyVolume(TPlayerFilterList& slot, int32_t volume)
{
    if (!slot.BasicAudio || !slot.VolumeFilter)
        return;
    const double gain = AttenuationToGain(VolumeToAttenuation(volume));
    if (slot.SinkVolumes.empty())
        g_object_set(slot.VolumeFilter, "volume", gain, nullptr);
    for (GstElement* sink : slot.SinkVolumes)
        g_object_set(sink, "volume", gain, nullptr);
}

void TDSPlayer::ReapplyVolume(TPlayerFilterList& slot)
{
    // A sink that sets its stream's volume makes a new stream when started from READY.
    if (!slot.SinkVolumes.empty())
        ApplyVolume(slot, slot.FadeClock ? slot.FadeLevel : slot.SlotVolume);
}

void TDSPlayer::SetVolume(int32_t volume)
{
    auto& slot = Current();
    slot.SlotVolume = std::clamp(volume, 0, 100);
    if (!m_fading)
        ApplyVolume(slot, slot.SlotVolume);
}

void TDSPlayer::ApplyPan(TPlayerFilterList& slot)
{
    const auto balance = PanToBalance(m_pan);
    if (slot.BasicAudio && slot.PanFilter && balance)
        g_object_set(slot.PanFilter, "panorama", static_cast<gfloat>(BalanceToPanorama(*balance)), nullptr);
}

void TDSPlayer::SetPan(uint8_t pan)
{
    m_pan = pan;
    ApplyPan(Current());
}

uint32_t TDSPlayer::FileDuration() const
{
    return Current().Duration;
}

uint32_t TDSPlayer::SlotPosition(const TPlayerFilterList& slot) const
{
    if (!slot.MediaSeeking || !slot.Graph)
        return 0;
    // A file that played to its end reads its whole length.
    if (slot.Monitor && slot.Monitor->AtEnd())
        return slot.Duration;
    gint64 ns = 0;
    if (!gst_element_query_position(slot.Graph, GST_FORMAT_TIME, &ns) || ns < 0)
        return 0;
    const uint32_t ms = ToMs(ns);
    return slot.Duration > 0 ? std::min(ms, slot.Duration) : ms;
}

uint32_t TDSPlayer::Position() const
{
    return SlotPosition(Current());
}

void TDSPlayer::SeekSlot(int index, uint32_t ms)
{
    if (index < 0 || index >= static_cast<int>(m_slots.size()))
        return;
    auto& slot = m_slots[static_cast<std::size_t>(index)];
    if (!slot.MediaSeeking || !slot.Graph || !slot.Monitor)
        return;
    slot.Monitor->ClearEnd();
    // A flushing seek into a stream that has drained to its end does not always preroll
    // again (the sink then stays silent at the new position): start it afresh instead, and
    // run it again afterwards if it was running.
    const bool restart = slot.Monitor->Drained();
    const bool rerun = restart && GST_STATE_TARGET(slot.Graph) == GST_STATE_PLAYING;
    if (restart) {
        gst_element_set_state(slot.Graph, GST_STATE_READY);
        slot.Monitor->ClearDrained();
        if (gst_element_set_state(slot.Graph, GST_STATE_PAUSED) == GST_STATE_CHANGE_ASYNC)
            gst_element_get_state(slot.Graph, nullptr, nullptr, 5 * GST_SECOND);
        ReapplyVolume(slot);
        if (!rerun)
            slot.PrerolledAtUs = g_get_monotonic_time();
    }
    const guint64 target = static_cast<guint64>(ms) * GST_MSECOND;
    const bool pastEnd = ms >= slot.Duration;
    if (gst_element_seek_simple(slot.Graph, GST_FORMAT_TIME,
                                static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                static_cast<gint64>(target))) {
        // A flushing seek prerolls again; wait briefly so the position reads true at once.
        gst_element_get_state(slot.Graph, nullptr, nullptr, GST_SECOND);
    }
    if (pastEnd)
        slot.Monitor->MarkEnd();
    if (rerun)
        gst_element_set_state(slot.Graph, GST_STATE_PLAYING);
}

void TDSPlayer::SetPosition(uint32_t ms)
{
    SeekSlot(m_currentSlot, ms);
}

bool TDSPlayer::Ended(const TPlayerFilterList& slot) const
{
    // A graph that plays on a device ends when its sinks have played the last sound: the
    // pipeline's end of stream comes once every sink has drained, whatever the length read at
    // the open said. A graph with nothing to play out (no output, none built, or a file too
    // short to have a length) ends by its position.
    const bool drains = slot.Graph && slot.Monitor && slot.RendererFilter && slot.Duration > 0
                        && GST_STATE(slot.Graph) >= GST_STATE_PAUSED;
    if (drains)
        return slot.Monitor->AtEnd();
    return SlotPosition(slot) >= slot.Duration;
}

TdsfStatus TDSPlayer::Status()
{
    auto& slot = Current();
    if (slot.MediaControl && m_status == sPlaying && Ended(slot)) {
        SetGraphState(slot, GST_STATE_PAUSED);
        m_status = sEnded;
    }
    return m_status;
}

uint32_t TDSPlayer::ReadDuration() const
{
    const auto& slot = Current();
    if (!slot.MediaSeeking || !slot.Graph || GST_STATE(slot.Graph) < GST_STATE_PAUSED)
        return 0;
    gint64 ns = 0;
    if (gst_element_query_duration(slot.Graph, GST_FORMAT_TIME, &ns) && ns >= 0)
        return ToMs(ns);
    // MPEG audio without a length header: its parser only estimates once far into the
    // stream, so count the frames.
    if (const auto ms = Mp3Length::DurationMs(m_lastOpened))
        return *ms;
    for (int tries = 0; tries < 20; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (gst_element_query_duration(slot.Graph, GST_FORMAT_TIME, &ns) && ns >= 0)
            return ToMs(ns);
    }
    return 0;
}

bool TDSPlayer::CheckDevices()
{
    const int count = DeviceCatalog::Count();
    if (m_deviceSet == 0)
        return m_deviceIndex >= 0 && m_deviceIndex < count;
    for (int b = std::max(count, 0); b <= 15; ++b)
        m_deviceSet &= ~(1u << b);
    if (m_deviceSet == 0)
        return false;
    if (m_deviceIndex < 0 || m_deviceIndex >= count)
        m_deviceIndex = 0;
    return true;
}

// ---- fades

void TDSPlayer::StopFade(TPlayerFilterList& slot)
{
    if (slot.FadeClock) {
        g_source_destroy(slot.FadeClock);
        g_source_unref(slot.FadeClock);
        slot.FadeClock = nullptr;
        m_fading = false;
    }
}

void TDSPlayer::StartFade(uint32_t time, int32_t from, int32_t to, FadeEnd action)
{
    auto& slot = Current();
    StopFade(slot);
    if (m_status != sPlaying)
        return;
    from = std::clamp(from, 0, 100);
    to = std::clamp(to, 0, 100);
    const int64_t d = static_cast<int64_t>(from) - to;
    if (d == 0)
        return;
    slot.FadeLevel = from;
    slot.FadeTarget = to;
    slot.PauseAtEnd = action == FadeEnd::Pause;
    slot.JumpToEnd = action == FadeEnd::JumpToEnd;
    const int64_t interval = static_cast<int64_t>(time) / d;
    slot.FadeInterval = static_cast<uint32_t>(interval < 0 ? -interval : interval);
    slot.FadeStep = d > 0 ? -1 : 1;
    // A timer of 0 ms never fires: such a fade does not run.
    if (slot.FadeInterval == 0)
        return;
    auto& tick = m_ticks[static_cast<std::size_t>(m_currentSlot)];
    slot.FadeClock = g_timeout_source_new(slot.FadeInterval);
    g_source_set_callback(slot.FadeClock, reinterpret_cast<GSourceFunc>(&TDSPlayer::OnFade), &tick, nullptr);
    g_source_attach(slot.FadeClock, m_context);
}

int TDSPlayer::OnFade(void* data)
{
    auto* tick = static_cast<FadeTick*>(data);
    tick->player->FadeTimer(tick->slot);
    return G_SOURCE_CONTINUE;
}

void TDSPlayer::FadeTimer(int index)
{
    if (index < 0 || index >= static_cast<int>(m_slots.size()))
        return;
    auto& slot = m_slots[static_cast<std::size_t>(index)];
    const int32_t v = slot.FadeLevel + slot.FadeStep;
    SetSlotVolume(index, v);
    if (v != slot.FadeTarget) {
        m_fading = true;
        return;
    }
    StopFade(slot);
    m_fading = false;
    if (slot.JumpToEnd)
        SeekSlot(index, slot.Duration);
    else if (slot.PauseAtEnd)
        Pause();
}

void TDSPlayer::SetSlotVolume(int index, int32_t volume)
{
    if (index < 0 || index >= static_cast<int>(m_slots.size()))
        return;
    auto& slot = m_slots[static_cast<std::size_t>(index)];
    slot.FadeLevel = std::clamp(volume, 0, 100);
    ApplyVolume(slot, slot.FadeLevel);
}

uint16_t TDSPlayer::GetVULevel(int channel)
{
    const auto& slot = Current();
    if (m_status != sPlaying || !slot.MeterFilter || !slot.Meter)
        return 0;
    const uint16_t level = slot.Meter->Level(channel & 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return level;
}

} // namespace ambrel
