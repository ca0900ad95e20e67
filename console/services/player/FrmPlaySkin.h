#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace halvista {

// The player window's drawn skin: the face on its magenta key colour, the button pictures
// and the slider bitmaps. Drawn in code, so the program needs no picture files.
class FrmPlaySkin
{
public:
    static constexpr QRgb kKeyColour = 0xFF00FF;

    enum class Glyph {
        Browse,
        Play,
        Pause,
        Stop,
        Hide
    };

    static QPixmap face(QSize size);
    // "N": the picture of the state in force; otherwise the picture of the other buttons.
    static QPixmap button(Glyph glyph, bool inForce, int side);
    // Slider parts: 0 thumb, 1 track, 2 filled track.
    static QPixmap sliderPart(int part, int width, int height, QColor fill);
};

} // namespace halvista
