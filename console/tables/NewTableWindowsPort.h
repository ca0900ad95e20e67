#pragma once

#include "tables/NewTableCommand.h"

namespace halvista {

// The new-table command's windows: the input dialog, the chooser in its copy-source mode,
// the notices and the row editor through the host.
class NewTableWindowsPort final : public NewTableCommandPort
{
public:
    std::optional<QString> askName() override;
    void refuseName(const QString& notice) override;
    void pickSource() override;
    void reportFailure(const QString& notice) override;
    void openRowEditor() override;
};

} // namespace halvista
