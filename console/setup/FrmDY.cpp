/*
 * Sets up the shared names dialog for device names; unload() is overridden here because Unload
 * needs the concrete window type.
 */
#include "setup/FrmDY.h"

#include "formats/NameLists.h"
#include "services/WindowRegistry.h"

namespace halvista {

FrmDY::FrmDY()
    : NamesDialog({QStringLiteral("FrmDY"), QStringLiteral("外设名称修改"), QStringLiteral("外设名称修改"),
                   NameLists::kDeviceNames, false, QString()})
{
}

QString FrmDY::filePath() const
{
    return NameLists::deviceNamesPath();
}

void FrmDY::unload()
{
    Unload<FrmDY>();
}

} // namespace halvista
