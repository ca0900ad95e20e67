/*
 * Builds a frameless splash window whose single label shows either the picture or a plain name.
 * The constructor lays out the label, then Form_Initialize fills it and fixes the window size to
 * match. Form_Load centres the window from that size, so it relies on the constructor having
 * settled it.
 */
#include "services/Form3.h"

#include "formats/AppPaths.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace halvista {

namespace {
constexpr int kPlainWidth = 480;
constexpr int kPlainHeight = 270;
} // namespace

Form3::Form3() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form3"));
    m_face = new QLabel(this);
    m_face->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_face);
    Form_Initialize();
}

QString Form3::splashPicturePath()
{
    return halvista::SplashPicturePath();
}

void Form3::Form_Initialize()
{
    // A missing or unreadable picture leaves a plain splash; nothing else depends on it.
    if (m_picture.load(splashPicturePath())) {
        m_face->setPixmap(m_picture);
        setFixedSize(m_picture.size());
    } else {
        m_face->setText(QStringLiteral("Halvista"));
        QFont font = m_face->font();
        font.setPointSize(28);
        m_face->setFont(font);
        setFixedSize(kPlainWidth, kPlainHeight);
    }
}

void Form3::Form_Load()
{
    // Changing a window flag hides a widget that is already visible, so this has to run before the
    // splash is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace halvista
