#pragma once

#include <QDate>

namespace halvista {

// Loads a date's rows of the current table into the row model and refills the grid.
class DayLoader
{
public:
    virtual ~DayLoader() = default;
    virtual void loadDay(const QDate& date) = 0;
};

} // namespace halvista
