#pragma once

#include "setup/NamesDialog.h"

namespace halvista {

// The 16 external-device names (NameLists::deviceNamesPath).
class FrmDY final : public NamesDialog
{
    Q_OBJECT

public:
    FrmDY();

protected:
    QString filePath() const override;
    void unload() override;
};

} // namespace halvista
