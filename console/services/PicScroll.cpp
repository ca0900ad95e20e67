/*
 * Gives the horizontal slider its strict rules: refused input stores nothing, and accepted numbers
 * go to storeMax or storeValue, which redraw.
 */
#include "services/PicScroll.h"

namespace halvista {

PicScroll::PicScroll(QWidget* parent) : PictureSlider(Axis::Horizontal, parent)
{
}

void PicScroll::setMax(std::int32_t New_Max)
{
    if (New_Max < Value())
        return;
    storeMax(New_Max);
}

void PicScroll::setValue(std::int32_t New_Value)
{
    if (New_Value > Max() || New_Value < Min()) {
        emit ErroValue();
        return;
    }
    storeValue(New_Value);
}

} // namespace halvista
