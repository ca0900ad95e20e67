#pragma once

#include <QString>

namespace halvista {

class FrmPlayAudio;
class PlayerZero;

// An editor's length measurement of a track on player 0.
class TrackMeasure
{
public:
    // Longest length a play-length field holds.
    static constexpr int kMaxSeconds = 32767;

    TrackMeasure(FrmPlayAudio& audio, PlayerZero& playerZero);

    // Takes player 0 (the list on it ends cleanly), then closes it, names the file, opens it and
    // reads its duration; the results of the first three are not looked at. The length in whole
    // seconds (tenths rounded half up, then halves to even); 0 for a length beyond the field or
    // a file that does not open.
    int seconds(const QString& path);

private:
    FrmPlayAudio& m_audio;
    PlayerZero& m_playerZero;
};

} // namespace halvista
