#include "services/TrackMeasure.h"

#include "formats/TimeTexts.h"
#include "services/PlayerZero.h"
#include "services/player/FrmPlayAudio.h"

namespace halvista {

TrackMeasure::TrackMeasure(FrmPlayAudio& audio, PlayerZero& playerZero) : m_audio(audio), m_playerZero(playerZero)
{
}

int TrackMeasure::seconds(const QString& path)
{
    m_playerZero.take();
    m_audio.Close(0);
    m_audio.SetFileName(0, path);
    m_audio.Open(0);
    const int secs = MsToWholeSeconds(m_audio.GetFileDuration(0));
    // A failed open reports a negative duration: nothing to play, so no length.
    return secs < 0 || secs > kMaxSeconds ? 0 : secs;
}

} // namespace halvista
