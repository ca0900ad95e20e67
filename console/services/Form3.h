#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace halvista {

// The splash window shown while the console starts.
class Form3 : public QWidget
{
    Q_OBJECT
public:
    Form3();

    void Form_Load();
    bool hasPicture() const { return !m_picture.isNull(); }

    // Where the splash picture is read from.
    static QString splashPicturePath();

private:
    void Form_Initialize();

    QPixmap m_picture;
    QLabel* m_face = nullptr;
};

} // namespace halvista
