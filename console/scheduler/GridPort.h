#pragma once

#include <QString>

namespace halvista {

// Today's grid as the scheduler marks it.
class GridPort
{
public:
    virtual ~GridPort() = default;
    // Lights the line of the row starting at startTime and sets its flag; no match leaves the grid.
    virtual void lightRow(const QString& startTime) = 0;
};

} // namespace halvista
