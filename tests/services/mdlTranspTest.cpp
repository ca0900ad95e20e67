// Window shaping: which pixels of a window's image stay part of the window.
#include "services/mdlTransp.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace halvista {
namespace {

const QColor kMagenta(0xFF, 0x00, 0xFF);

// Column 0 and row 0 are left out of the region whatever their colour. An all-white image of 12 x
// 14 therefore gives columns 1 to 11 and rows 1 to 13, which is 11 x 13 pixels.
TEST(mdlTranspTest, RegionByColor)
{
    struct Case
    {
        const char* what;
        std::function<void(QImage&)> draw; // on a 12 x 14 magenta image
        QRegion expected;
    };
    auto dot = [](int x, int y) { return [x, y](QImage& image) { image.setPixelColor(x, y, Qt::black); }; };
    const std::vector<Case> cases = {
        {"no magenta: all but the first column and row", [](QImage& image) { image.fill(Qt::white); },
         QRegion(1, 1, 11, 13)},
        {"all magenta: nothing", [](QImage&) {}, QRegion()},
        {"one pixel", dot(5, 7), QRegion(5, 7, 1, 1)},
        {"one pixel in column 0", dot(0, 7), QRegion()},
        {"one pixel in row 0", dot(5, 0), QRegion()},
        {"a run down to the last row", dot(4, 13), QRegion(4, 13, 1, 1)},
        {"two runs in one column",
         [](QImage& image) {
             // Rows 2 to 4 and 9 to 10 must come out as two separate rectangles, 3 and 2 pixels
             // high, with the gap between them cut away.
             for (int y : {2, 3, 4, 9, 10})
                 image.setPixelColor(3, y, Qt::black);
         },
         QRegion(3, 2, 1, 3) + QRegion(3, 9, 1, 2)},
        {"a colour one step off magenta stays", [](QImage& image) { image.setPixelColor(6, 6, QColor(0xFE, 0, 0xFF)); },
         QRegion(6, 6, 1, 1)},
    };
    for (const Case& c : cases) {
        // A new QImage has undefined pixels, so it is filled before the case draws on it.
        QImage image(12, 14, QImage::Format_RGB32);
        image.fill(kMagenta);
        c.draw(image);
        EXPECT_EQ(mdlTransp::RegionByColor(image, kMagenta), c.expected) << c.what;
    }
}

class Skinned : public QWidget
{
public:
    // The size is fixed here because the window is shaped without being shown or laid out.
    explicit Skinned(bool withShape) : m_withShape(withShape) { resize(40, 30); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xFF, 0x00, 0xFF));
        // Without the blue rectangle the whole window is in the key colour, the case in which
        // nothing may remain.
        if (m_withShape)
            painter.fillRect(QRect(10, 5, 20, 10), Qt::blue);
    }

private:
    bool m_withShape;
};

TEST(mdlTranspTest, ShapeByColorCutsTheWindowToItsDrawing)
{
    Skinned window(true);
    mdlTransp::ShapeByColor(window, kMagenta);
    EXPECT_EQ(window.mask(), QRegion(10, 5, 20, 10));

    Skinned empty(false);
    // Qt treats an empty mask as no mask, so a fully cut window needs a region that is not empty
    // but lies outside its rectangle.
    mdlTransp::ShapeByColor(empty, kMagenta);
    EXPECT_FALSE(empty.mask().isEmpty()) << "an empty mask would show the whole window";
    EXPECT_TRUE(empty.mask().intersected(empty.rect()).isEmpty()) << "nothing of it shows";
}

} // namespace
} // namespace halvista
