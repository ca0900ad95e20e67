#pragma once

#include "setup/NamesDialog.h"

namespace halvista {

// The 256 terminal names (data/fenji.dat).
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
