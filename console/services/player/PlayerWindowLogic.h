#pragma once

#include "services/player/PlayerWindowAudio.h"
#include "services/player/PlayerWindowDrivers.h"
#include "services/player/PlayerWindowFace.h"
#include "services/player/PlayerWindowLink.h"
#include "services/player/PlayerWindowShared.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace halvista {

// The player window without its widgets: plays one item at a time on player 0 (or runs an
// insert through the controller), follows it with Timer1 and hands control back to the
// queue driver named by PlayFrom. FrmPlay owns the real timer and mirrors the face.
class PlayerWindowLogic
{
public:
    static constexpr int kTimer1IntervalMs = 233;
    static constexpr int kPlayers = 16;
    static constexpr std::int32_t kLimitAfterInsert = 40000;

    PlayerWindowLogic(PlayerWindowAudio& audio, PlayerWindowLink& link, PlayerWindowDrivers& drivers,
                      PlayerWindowShared shared);

    // Loading: brings the library up, selects the stored card for player 0 (device 0 when
    // there is none usable) and enables one source frame per listed device.
    void Load(const QString& appDir, std::optional<int> cardIndex);
    void Unload();

    void ToPlay(const QString& Mfilename, const QString& Mode, const QString& Quan, const QString& t,
                const QString& vv);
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
    // Timer1 switched by other windows (a stop before ImageStopC, the end of a row).
    void SwitchTimer1(bool on) { SetTimer1(on); }
    bool Timer1Enabled() const { return m_timer1; }
    const PlayerWindowFace& Face() const { return m_face; }
    int DeviceLines() const { return m_deviceLines; }

    // The window's hooks: the real timer follows the flag; the widgets follow the face.
    std::function<void(bool)> onTimer1Switched;
    std::function<void()> onFaceChanged;

    // Volume 0..100 for a further source's slider position (-5000..0).
    static int furtherVolume(int sliderValue);

private:
    void SetTimer1(bool on);
    void ShowButtons(int index, PlayerWindowFace::Button state);
    void HandBack();
    void EndInsertFrame();
    void SkipItem();
    void FaceChanged();

    PlayerWindowAudio& m_audio;
    PlayerWindowLink& m_link;
    PlayerWindowDrivers& m_drivers;
    PlayerWindowShared m_shared;
    PlayerWindowFace m_face;
    bool m_timer1 = false;
    int m_deviceLines = 0;
};

} // namespace halvista
