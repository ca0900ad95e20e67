#pragma once

#include <QString>

namespace halvista {

// The main window's status bar panels, numbered from 1.
class StatusPanels
{
public:
    virtual ~StatusPanels() = default;
    virtual void setPanelText(int panel, const QString& text) = 0;
};

} // namespace halvista
