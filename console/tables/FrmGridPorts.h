#pragma once

#include "formats/PlayItem.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace halvista {

// What the row editor needs of player 0 and the player window. Player 0 is shared with the
// schedule, the other editors and manual control: a measurement or a preview takes it from
// whoever plays there.
class FrmGridPlayer
{
public:
    virtual ~FrmGridPlayer() = default;
    // The file's length in whole seconds as the editors measure it on player 0; 0 for a
    // file that cannot be opened and for one longer than 32767 s.
    virtual std::int16_t measureSeconds(const QString& path) = 0;
    // PlayFrom 1 and the player window shown; then, when there is one, the item handed to
    // ToPlay.
    virtual void preview(const std::optional<PlayItem>& item) = 0;
    // The player window hidden and player 0 stopped (ImageStopC(0)).
    virtual void stopPreview() = 0;
    // The player window is hidden while the editor is open.
    virtual void showPlayerWindow(bool shown) = 0;
};

// Message boxes and the file dialog.
class FrmGridPrompts
{
public:
    enum class Icon {
        None,
        Exclamation
    };

    virtual ~FrmGridPrompts() = default;
    virtual void notice(const QString& title, const QString& text, Icon icon) = 0;
    // A yes/no question titled "确认"; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The file dialog for one file to open; nullopt when the operator cancels.
    virtual std::optional<QString> chooseTrack() = 0;
};

} // namespace halvista
