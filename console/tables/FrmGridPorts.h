#pragma once

#include <QString>
#include <optional>

namespace halvista {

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
