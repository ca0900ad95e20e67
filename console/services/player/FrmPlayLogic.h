#pragma once

#include "formats/PlayItem.h"
#include "services/PlayerZero.h"
#include "services/player/FrmPlayAudio.h"
#include "services/player/FrmPlayFace.h"
#include "services/player/FrmPlayLink.h"
#include "services/player/FrmPlayShared.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace halvista {

// The player window without its widgets: plays one item at a time on player 0 (or runs an
// insert through the controller), follows it with Timer1 and hands control back to the
// list enrolled in PlayerZero under PlayFrom. FrmPlay owns the real timer and mirrors the face.
class FrmPlayLogic
{
public:
    static constexpr int kTimer1IntervalMs = 233;
    // Near an item's end the tick comes when the end is due, not at the next 233 ms, so the
    // item is cut at its limit; while a played-out file drains, or the position stands still,
    // it looks this often.
    static constexpr int kTimer1EndPollMs = 20;
    // An item played whole whose end the library never reports ends this long after its
    // position reached the end, so a queue never hangs on it.
    static constexpr int kEndReportGraceMs = 1000;
    static constexpr int kPlayers = 16;
    static constexpr std::int32_t kLimitAfterInsert = 40000;

    FrmPlayLogic(FrmPlayAudio& audio, FrmPlayLink& link, PlayerZero& lists, FrmPlayShared shared);

    // Loading: brings the library up, selects the stored card for player 0 (device 0 when
    // there is none usable) and enables one source frame per listed device.
    void Load(const QString& appDir, std::optional<int> cardIndex);
    void Unload();

    void ToPlay(const PlayItem& item);
    void Timer1Tick();
    void ImagePlayC(int index);
    void ImageStopC(int index);

    // Buttons and sliders of the face (index: the source, 0 the main one).
    void ImageBrowse(int index, const QString& path);
    void ImagePlayClick(int index);
    void ImagePauseClick(int index);
    void ImageStopClick(int index);
    void ToStop(int nNum) { ImageStopClick(nNum); }
    void So1Moved(int value);
    void So2Moved(int value);
    void Slider1Moved(int index, int value);

    // Ends a running insert as its own end would (its "off" frame), but hands nothing back:
    // the manual queue's stop.
    void EndInsert();

    // The name shown, as an editor sets it for its preview.
    void SetLalname(const QString& name);
    // Player 0 stopped by other windows (ImageStopC 0), shown at once.
    void StopPlayer0()
    {
        ImageStopC(0);
        FaceChanged();
    }
    // Timer1 switched by other windows (a stop before ImageStopC, the end of a row).
    void SwitchTimer1(bool on) { SetTimer1(on); }
    bool Timer1Enabled() const { return m_timer1; }
    // When the next tick is due after Timer1 was switched on: the interval, or less near the end.
    int Timer1DueMs() const { return m_timer1DueMs; }
    const FrmPlayFace& Face() const { return m_face; }
    int DeviceLines() const { return m_deviceLines; }

    // The window's hooks: the real timer follows the flag; the widgets follow the face.
    std::function<void(bool)> onTimer1Switched;
    std::function<void()> onFaceChanged;

    // Volume 0..100 for a further source's slider position (-5000..0).
    static int furtherVolume(int sliderValue);

private:
    void SetTimer1(bool on, int dueMs = kTimer1IntervalMs);
    // Played to its end (the library reports it), not cut at PlayLimit.
    bool PlaysWhole() const;
    bool FileItemEnded(std::int32_t posMs);
    // moved: the position changed since the last tick.
    int NextTickMs(std::int32_t posMs, bool moved) const;
    void ShowButtons(int index, FrmPlayFace::Button state);
    void HandBack();
    void EndInsertFrame();
    void SkipItem();
    void FaceChanged();

    FrmPlayAudio& m_audio;
    FrmPlayLink& m_link;
    PlayerZero& m_lists;
    FrmPlayShared m_shared;
    FrmPlayFace m_face;
    bool m_timer1 = false;
    int m_timer1DueMs = kTimer1IntervalMs;
    std::int32_t m_fileMs = 0;                 // the length of the file item on player 0
    std::optional<std::uint64_t> m_atEndSince; // microsecond tick when the position first read the end
    std::int32_t m_lastTickPos = -1;           // player 0's position at the last tick
    int m_deviceLines = 0;
};

} // namespace halvista
