#pragma once

#include "services/PictureSlider.h"

namespace halvista {

// The vertical picture slider: the thumb runs down the track's left edge and the track is
// filled from the thumb downwards. A Max below the value is refused with a message; a value
// outside Min..Max is brought to the nearer end, since the face cannot show it.
class PicVScroll : public PictureSlider
{
    Q_OBJECT
public:
    explicit PicVScroll(QWidget* parent = nullptr);

    void setMax(std::int32_t New_Max) override;
    void setValue(std::int32_t New_Value) override;

    QPixmap Picture() const { return m_track; }
    void setPicture(const QPixmap& New_Picture) { setTrack(New_Picture); }
    QPixmap Picture2() const { return m_filled; }
    void setPicture2(const QPixmap& New_Picture2) { setFilled(New_Picture2); }
};

} // namespace halvista
