#pragma once

#include "services/player/FrmPlaySlider.h"

#include <QString>
#include <array>

namespace halvista {

// What the player window shows, kept apart from its widgets so the logic can be driven
// and read without a window.
struct FrmPlayFace
{
    static constexpr int kSources = 6;

    // Which picture each button of a source shows: the one of the state in force gets
    // its "N" picture, the other two their "Y" picture.
    enum class Button {
        None,
        Play,
        Pause,
        Stop
    };

    QString Lalname = QStringLiteral("我的播放器");
    QString LabZ = QStringLiteral("00:00");
    QString LabGo = QStringLiteral("00:00");
    QString Label9;
    QString Label7;
    FrmPlaySlider so1{0, 100, 0};
    FrmPlaySlider so2{0, 100, 0};

    std::array<Button, kSources> buttons{};
    std::array<bool, kSources> frameEnabled{true, true, true, true, true, true};

    // Further sources 1 to 5 (index 0 unused).
    std::array<QString, kSources> TxtFileName;
    std::array<QString, kSources> TxtZTime;
    std::array<int, kSources> SldDWMax{10, 10, 10, 10, 10, 10};
    std::array<int, kSources> Slider1{0, 0, 0, 0, 0, 0};
};

} // namespace halvista
