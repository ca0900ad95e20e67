#pragma once

namespace halvista {

// Today's grid as the scheduler marks it.
class GridPort
{
public:
    virtual ~GridPort() = default;
    // Lights the line of today's row `row` and sets its flag; a row the grid does not hold
    // leaves the grid.
    virtual void lightRow(int row) = 0;
};

} // namespace halvista
