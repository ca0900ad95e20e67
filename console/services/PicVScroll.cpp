/*
 * Limits what reaches the base slider's store methods, which keep the number and redraw.
 */
#include "services/PicVScroll.h"

#include "services/DialogPrompts.h"

#include <algorithm>

namespace halvista {

PicVScroll::PicVScroll(QWidget* parent) : PictureSlider(Axis::Vertical, parent)
{
}

void PicVScroll::setMax(std::int32_t New_Max)
{
    if (New_Max < Value()) {
        ConsolePrompts().notice(this, QStringLiteral("Error"), QStringLiteral("Maximum exceeds value!"),
                                QMessageBox::Warning);
        return;
    }
    storeMax(New_Max);
}

void PicVScroll::setValue(std::int32_t New_Value)
{
    // With 0..100, 130 becomes 100 and -5 becomes 0. std::clamp needs Min <= Max, which holds
    // because setMin and setMax keep the value between them.
    storeValue(std::clamp(New_Value, Min(), Max()));
}

} // namespace halvista
