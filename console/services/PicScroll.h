#pragma once

#include "services/PictureSlider.h"

namespace halvista {

// The horizontal picture slider. A value outside Min..Max is refused with ErroValue; a Max
// below the value is ignored.
class PicScroll : public PictureSlider
{
    Q_OBJECT
public:
    explicit PicScroll(QWidget* parent = nullptr);

    void setMax(std::int32_t New_Max) override;
    void setValue(std::int32_t New_Value) override;

    QPixmap Picture1() const { return m_track; }
    void setPicture1(const QPixmap& New_Picture1) { setTrack(New_Picture1); }
    QPixmap Picture2() const { return m_filled; }
    void setPicture2(const QPixmap& New_Picture2) { setFilled(New_Picture2); }

signals:
    void ErroValue();
};

} // namespace halvista
