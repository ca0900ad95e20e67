#pragma once

#include <QString>
#include <optional>

namespace halvista {

// The file dialog of the row editor.
class FrmGridFiles
{
public:
    virtual ~FrmGridFiles() = default;
    // The file dialog for one file to open; nullopt when the operator cancels.
    virtual std::optional<QString> chooseTrack() = 0;
};

} // namespace halvista
