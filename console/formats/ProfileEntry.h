#pragma once

#include <QString>

namespace halvista {

// One key=value line of a profile section.
struct ProfileEntry
{
    QString key;
    QString value;

    friend bool operator==(const ProfileEntry&, const ProfileEntry&) = default;
};

} // namespace halvista
