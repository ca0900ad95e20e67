/*
 * Sets up the shared names dialog for terminal names, with a double-click hint; unload() names the
 * concrete type that Unload needs.
 */
#include "setup/FrmFenji.h"

#include "formats/NameLists.h"
#include "services/WindowRegistry.h"

namespace halvista {

FrmFenji::FrmFenji()
    : NamesDialog({QStringLiteral("FrmFenji"), QStringLiteral("分点名称"), QStringLiteral("请输入分点名称"),
                   NameLists::kTerminalNames, true, QStringLiteral("双击修改本分机名称")})
{
}

QString FrmFenji::filePath() const
{
    return NameLists::terminalNamesPath();
}

void FrmFenji::unload()
{
    Unload<FrmFenji>();
}

} // namespace halvista
