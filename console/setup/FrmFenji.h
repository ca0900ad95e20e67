#pragma once

#include "setup/NamesDialog.h"

namespace halvista {

// The 256 terminal names (NameLists::terminalNamesPath).
class FrmFenji final : public NamesDialog
{
    Q_OBJECT

public:
    FrmFenji();

protected:
    QString filePath() const override;
    void unload() override;
};

} // namespace halvista
