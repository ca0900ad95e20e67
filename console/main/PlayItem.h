#pragma once

#include <QString>

namespace halvista {

// One entry of a play queue: the five texts the player window's ToPlay takes.
struct PlayItem
{
    QString Mfilename;
    QString Mode;
    QString Quan;
    QString t;
    QString vv;
};

} // namespace halvista
