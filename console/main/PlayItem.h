#pragma once

#include <QString>

namespace halvista {

// One entry of a play queue: the five texts the player window's ToPlay takes (Mfilename, Mode,
// Quan, t, vv).
struct PlayItem
{
    QString mfilename;
    QString mode;
    QString quan;
    QString t;
    QString vv;
};

} // namespace halvista
