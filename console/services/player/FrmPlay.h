#pragma once

#include "formats/PlayItem.h"
#include "services/player/FrmPlayLogic.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTimer;
class QToolButton;

namespace halvista {

class PicScroll;

// The always-on-top player window: a thin face over FrmPlayLogic. Every control
// carries its name as objectName; array members have their index after an underscore.
class FrmPlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSources = FrmPlayFace::kSources;
    static const QString kFileFilter;

    // The production window: the bound audio library, the console's frame sender, the lists
    // enrolled on player 0 (Ports().playerZero) and the shared state.
    FrmPlay();
    // The same face over other seams (tests).
    FrmPlay(FrmPlayAudio& audio, FrmPlayLink& link, PlayerZero& lists, FrmPlayShared shared, QString appDir);
    ~FrmPlay() override;

    void Form_Load();
    void Form_Unload();

    // Other windows reach the player (ToPlay, ImageStopC, the name label, Timer1 switched from
    // outside) on the logic through the player port (FrmPlayPort).
    void ToStop(int nNum);
    bool Timer1Enabled() const;

    // Shown at its place from whatever state it was left in, hidden or minimised by its own
    // labels or the window manager; `activate` also raises and activates it, above every window
    // of the console (the menu entry "显示播放器").
    void showRestored(bool activate);

    FrmPlayLogic& logic() { return *m_logic; }

    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    PicScroll* so1 = nullptr;
    PicScroll* so2 = nullptr;
    QLabel* Lalname = nullptr;
    QLabel* LabZ = nullptr;
    QLabel* LabGo = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Picture3 = nullptr;
    std::array<QGroupBox*, kSources> Frame2{};
    std::array<QToolButton*, kSources> ImageBrowse{};
    std::array<QToolButton*, kSources> ImagePlay{};
    std::array<QToolButton*, kSources> ImagePause{};
    std::array<QToolButton*, kSources> ImageStop{};
    std::array<QLineEdit*, kSources> TxtFileName{};
    std::array<QLineEdit*, kSources> TxtZTime{};
    std::array<QSlider*, kSources> SldDW{};
    std::array<QSlider*, kSources> Slider1{};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectFace();
    void syncFace();
    void applyButtons(int index, FrmPlayFace::Button state);
    void browse(int index);
    void levelTick();
    void resetLevel(bool bars);

    struct ProductionSeams;
    std::unique_ptr<ProductionSeams> m_production;
    std::unique_ptr<FrmPlayLogic> m_logic;
    FrmPlayAudio* m_audio = nullptr;
    QString m_appDir;
    QPixmap m_face;
    std::array<QPixmap, 2> m_playPicture, m_pausePicture, m_stopPicture; // [0] N, [1] Y
    std::array<FrmPlayFace::Button, kSources> m_shownButtons{};
    std::array<QLabel*, 3> m_pictureloader{};
    std::array<QLabel*, 3> m_pictureloader2{};
    QWidget* m_levelBox = nullptr; // PPPsp
    QFrame* m_shape1 = nullptr;
    QFrame* m_shape2 = nullptr;
    std::array<QFrame*, 9> m_bars{};
    bool m_syncing = false;
};

} // namespace halvista
