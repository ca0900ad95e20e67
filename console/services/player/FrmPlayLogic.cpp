#include "services/player/FrmPlayLogic.h"

#include "formats/AppPaths.h"
#include "formats/NumericText.h"
#include "formats/TimeTexts.h"
#include "services/Clock.h"

#include <QTime>
#include <algorithm>
#include <cmath>

namespace halvista {

namespace {

constexpr int kImageDevices = 32; // byte of the external devices 0 to 7
constexpr int kSourceByte = 34;
constexpr std::uint8_t kInsertDeviceBit = 0x20;  // external device 5, the sixth
constexpr std::uint8_t kInsertSourceByte = 0xF7; // main power on, the three sources off
const QString kInsertName = QStringLiteral("播放插播内容");

bool IsByte(double v)
{
    return v >= 0 && v <= 255;
}

} // namespace

FrmPlayLogic::FrmPlayLogic(FrmPlayAudio& audio, FrmPlayLink& link, PlayerZero& lists, FrmPlayShared shared)
    : m_audio(audio), m_link(link), m_lists(lists), m_shared(shared)
{
}

void FrmPlayLogic::Load(const QString& appDir, std::optional<int> cardIndex)
{
    m_audio.Init(kPlayers);
    m_audio.RegistryFilter(appDir + QStringLiteral("/ax"));
    m_deviceLines = static_cast<int>(m_audio.GetDeviceList().count("\r\n"));
    // A missing, unreadable or out-of-range stored card falls back to the first device.
    const int card = cardIndex && IsByte(*cardIndex) ? *cardIndex : 0;
    m_audio.SelectDevice(0, card);
    if (m_deviceLines < FrmPlayFace::kSources + 1) {
        for (int k = std::max(m_deviceLines - 1, 0); k < FrmPlayFace::kSources; ++k)
            m_face.frameEnabled.at(static_cast<std::size_t>(k)) = false;
    }
    // Only the face: player 0 keeps the library's start volume until an item sets one.
    m_face.so2.SetValue(50);
    FaceChanged();
}

void FrmPlayLogic::Unload()
{
    SetTimer1(false);
    m_audio.Free();
}

void FrmPlayLogic::ToPlay(const PlayItem& item)
{
    if (item.t)
        *m_shared.playLimit = *item.t;

    if (item.isInsert()) {
        const QTime now = CurrentClock().now().time();
        *m_shared.insertStart = static_cast<float>(now.msecsSinceStartOfDay() / 1000.0);
        m_link.SetImageByte(kSourceByte, kInsertSourceByte);
        m_link.SetImageByte(kImageDevices,
                            static_cast<std::uint8_t>(m_link.ImageByte(kImageDevices) & ~kInsertDeviceBit));
        m_link.SendImage();
        *m_shared.insertOn = true;
        SetTimer1(true);
        FaceChanged();
        return;
    }

    // A file item during an insert ends the insert: its device goes off with the frame.
    if (*m_shared.insertOn)
        EndInsertFrame();
    *m_shared.insertOn = false;

    for (int attempt = 0; attempt < 4 && m_audio.SetFileName(0, item.mfilename) != 0; ++attempt) {
    }
    int opened = -1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        opened = m_audio.Open(0);
        if (opened == 0)
            break;
    }
    if (opened != 0) {
        // Player 0 may still hold the previous file: never play that under this name.
        m_face.Lalname = ShownFileName(item.mfilename);
        SkipItem();
        return;
    }

    if (item.vv) {
        if (IsByte(*item.vv))
            m_audio.SetVolume(0, *item.vv);
        m_face.so2.SetValue(*item.vv);
    }
    m_face.Lalname = ShownFileName(item.mfilename);

    int ms = 0;
    int reading = 0;
    for (; reading < 6; ++reading) {
        ms = m_audio.GetFileDuration(0);
        if (ms > 3000)
            break;
    }
    m_face.Label9 = QString::number(ms);
    m_face.Label7 = QString::number(reading);
    const std::int32_t length = MsToWholeSeconds(ms);

    // Value first: the slider refuses a maximum below its current value.
    m_face.so1.SetValue(0);
    m_face.so1.SetMax(length);
    m_audio.SetPosition(0, 0);

    if (length < 1) {
        SkipItem();
        return;
    }
    m_face.LabZ = SecsToMinSec(length);
    m_fileMs = ms;
    m_atEndSince.reset();
    if (item.wholeTrack() || *m_shared.playLimit > length)
        *m_shared.playLimit = length;
    if (item.autoPlays())
        ImagePlayC(0);

    SetTimer1(true);
    FaceChanged();
}

void FrmPlayLogic::SkipItem()
{
    // Stopped and closed, then handed back by the next tick like any ended item, so the
    // queue goes on instead of stalling on an item that cannot play.
    ImageStopC(0);
    m_audio.Close(0);
    *m_shared.playLimit = 0;
    SetTimer1(true);
    FaceChanged();
}

void FrmPlayLogic::Timer1Tick()
{
    SetTimer1(false);

    std::int32_t secs = 0;
    bool ended = false;
    int dueMs = kTimer1IntervalMs;
    if (*m_shared.insertOn) {
        const double now = CurrentClock().now().time().msecsSinceStartOfDay() / 1000.0;
        // Past midnight the difference turns negative; fold it back into the day.
        double elapsed = std::fmod(now - static_cast<double>(*m_shared.insertStart), 86400.0);
        if (elapsed < 0)
            elapsed += 86400.0;
        secs = FittingInt<std::int32_t>(RoundHalfEven(elapsed)).value_or(0);
        m_face.Lalname = kInsertName;
        m_face.so1.SetValue(secs);
        ended = secs >= *m_shared.playLimit;
    } else {
        int pos = 0;
        for (int reading = 0; reading < 6; ++reading) {
            pos = m_audio.GetPosition(0);
            if (pos < 10)
                break;
        }
        secs = MsToWholeSeconds(pos);
        m_face.so1.SetValue(secs);
        // The face shows whole seconds; the end is taken to the millisecond.
        ended = FileItemEnded(pos);
        const bool moved = pos != m_lastTickPos;
        m_lastTickPos = pos;
        if (!ended)
            dueMs = NextTickMs(pos, moved);
    }
    m_face.LabGo = SecsToMinSec(secs);

    if (!ended) {
        SetTimer1(true, dueMs);
        FaceChanged();
        return;
    }

    if (*m_shared.insertOn) {
        *m_shared.playLimit = kLimitAfterInsert;
        EndInsertFrame();
        *m_shared.insertOn = false;
    } else {
        ImageStopC(0);
    }
    FaceChanged();
    HandBack();
}

bool FrmPlayLogic::PlaysWhole() const
{
    // ToPlay leaves the limit at the file's length in whole seconds exactly when the item plays
    // the file out ("1", or a limit at or past the length: those seconds may lie on either side
    // of its real end), as a browsed file does; a cut item's limit lies below it, and the 40000
    // after an insert above it.
    return *m_shared.playLimit == MsToWholeSeconds(m_fileMs);
}

bool FrmPlayLogic::FileItemEnded(std::int32_t posMs)
{
    const std::int64_t limitMs = std::int64_t(*m_shared.playLimit) * 1000;
    if (!PlaysWhole() || *m_shared.playLimit <= 0)
        return posMs >= limitMs;
    // The library is asked only in the last stretch: at the end of a file its position reads
    // the whole length, so nothing earlier can be its end.
    if (m_fileMs - posMs < kTimer1IntervalMs && m_audio.GetStates(0) == FrmPlayAudio::kEnded)
        return true;
    if (posMs < std::min<std::int64_t>(limitMs, m_fileMs)) {
        m_atEndSince.reset();
        return false;
    }
    // Microseconds: two readings of whole milliseconds at different phases could cut the grace short.
    const std::uint64_t now = CurrentClock().tickUs();
    if (!m_atEndSince)
        m_atEndSince = now;
    return now - *m_atEndSince >= std::uint64_t(kEndReportGraceMs) * 1000;
}

int FrmPlayLogic::NextTickMs(std::int32_t posMs, bool moved) const
{
    const std::int64_t endMs = PlaysWhole() ? m_fileMs : std::int64_t(*m_shared.playLimit) * 1000;
    const std::int64_t remaining = endMs - posMs;
    if (remaining >= kTimer1IntervalMs)
        return kTimer1IntervalMs;
    // The position trails the timer by a fraction of a millisecond, so the tick due at the limit
    // can read just short of it: the next one comes when the rest is due, not a whole poll later,
    // or the cut would run up to a poll past its limit. A position that stands still (paused, or
    // a file drained to its end) is looked at every poll instead of spinning.
    if (remaining <= 0 || !moved)
        return kTimer1EndPollMs;
    return static_cast<int>(remaining);
}

void FrmPlayLogic::EndInsertFrame()
{
    m_link.SetImageByte(kImageDevices, static_cast<std::uint8_t>(m_link.ImageByte(kImageDevices) | kInsertDeviceBit));
    m_link.SetImageByte(kSourceByte, kInsertSourceByte);
    m_link.SendImage();
}

void FrmPlayLogic::EndInsert()
{
    if (!*m_shared.insertOn)
        return;
    *m_shared.playLimit = kLimitAfterInsert;
    EndInsertFrame();
    *m_shared.insertOn = false;
    FaceChanged();
}

void FrmPlayLogic::HandBack()
{
    const std::int16_t from = *m_shared.playFrom;
    // Idle or a single preview: nobody waits.
    if (!m_lists.enrolled(from))
        return;
    ++*(from == PlayerZero::kScheduled ? m_shared.schedIndex : m_shared.queueIndex);
    m_lists.resume(from);
}

void FrmPlayLogic::ImagePlayC(int index)
{
    ShowButtons(index, FrmPlayFace::Button::Play);
    m_audio.Play(index);
}

void FrmPlayLogic::ImageStopC(int index)
{
    ShowButtons(index, FrmPlayFace::Button::Stop);
    m_audio.Stop(index);
}

void FrmPlayLogic::ImageBrowse(int index, const QString& path)
{
    if (index < 0 || index >= FrmPlayFace::kSources)
        return;
    m_audio.Close(index);
    m_audio.SetFileName(index, path);
    m_audio.Open(index);
    if (index == 0) {
        if (IsByte(m_face.so2.Value()))
            m_audio.SetVolume(0, m_face.so2.Value());
    } else {
        m_audio.SetVolume(index, furtherVolume(m_face.Slider1[index]));
    }
    const std::int32_t ms = m_audio.GetFileDuration(index);
    const std::int32_t secs = MsToWholeSeconds(ms);
    if (index == 0) {
        m_face.Lalname = ShownFileName(path);
        *m_shared.playLimit = secs;
        m_fileMs = ms;
        m_atEndSince.reset();
        m_face.LabZ = SecsToMinSec(secs);
        m_face.so1.SetMax(secs);
    } else {
        // A further source has a player of its own: the item on player 0 keeps its limit.
        m_face.TxtFileName[index] = ShownFileName(path);
        m_face.TxtZTime[index] = SecsToMinSec(secs);
        m_face.SldDWMax[index] = secs;
    }
    FaceChanged();
}

void FrmPlayLogic::ImagePlayClick(int index)
{
    if (index < 0 || index >= FrmPlayFace::kSources)
        return;
    ShowButtons(index, FrmPlayFace::Button::Play);
    m_audio.Open(index);
    m_audio.Play(index);
    // Timer1 follows player 0 only; a further source must not end the queue's item.
    if (index == 0)
        SetTimer1(true);
    FaceChanged();
}

void FrmPlayLogic::ImagePauseClick(int index)
{
    if (index < 0 || index >= FrmPlayFace::kSources)
        return;
    ShowButtons(index, FrmPlayFace::Button::Pause);
    m_audio.Pause(index);
    FaceChanged();
}

void FrmPlayLogic::ImageStopClick(int index)
{
    if (index < 0 || index >= FrmPlayFace::kSources)
        return;
    ShowButtons(index, FrmPlayFace::Button::Stop);
    m_audio.Stop(index);
    if (index == 0)
        SetTimer1(false);
    FaceChanged();
}

void FrmPlayLogic::So1Moved(int value)
{
    // A file of nearly 25 days reaches past 32 bits of milliseconds: the position stops at its end.
    if (m_face.so1.SetValue(value))
        m_audio.SetPosition(0, SaturatedInt<int>(std::int64_t(value) * 1000));
    FaceChanged();
}

void FrmPlayLogic::So2Moved(int value)
{
    if (m_face.so2.SetValue(value) && IsByte(value))
        m_audio.SetVolume(0, value);
    FaceChanged();
}

void FrmPlayLogic::Slider1Moved(int index, int value)
{
    if (index < 1 || index >= FrmPlayFace::kSources)
        return;
    m_face.Slider1[index] = std::clamp(value, -5000, 0);
    m_audio.SetVolume(index, furtherVolume(m_face.Slider1[index]));
    FaceChanged();
}

int FrmPlayLogic::furtherVolume(int sliderValue)
{
    const int clamped = std::clamp(sliderValue, -5000, 0);
    return static_cast<int>(RoundHalfEven((clamped + 5000) / 50.0));
}

void FrmPlayLogic::SetLalname(const QString& name)
{
    m_face.Lalname = name;
    FaceChanged();
}

void FrmPlayLogic::SetTimer1(bool on, int dueMs)
{
    m_timer1 = on;
    m_timer1DueMs = dueMs;
    // Told every time: another window may have stopped the real timer behind our back.
    if (onTimer1Switched)
        onTimer1Switched(on);
}

void FrmPlayLogic::ShowButtons(int index, FrmPlayFace::Button state)
{
    if (index >= 0 && index < FrmPlayFace::kSources)
        m_face.buttons[index] = state;
}

void FrmPlayLogic::FaceChanged()
{
    if (onFaceChanged)
        onFaceChanged();
}

} // namespace halvista
