#pragma once

#include "tables/FrmGridPorts.h"

namespace halvista {

// The row editor's player 0 and player window as the console wires them (Ports()): a
// measurement or a preview takes player 0 first, so a list playing there ends cleanly.
class FrmGridPlayerWindow final : public FrmGridPlayer
{
public:
    std::int16_t measureSeconds(const QString& path) override;
    void preview(const std::optional<PlayItem>& item) override;
    void stopPreview() override;
    void showPlayerWindow(bool shown) override;
};

} // namespace halvista
