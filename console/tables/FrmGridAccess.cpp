#include "tables/FrmGridAccess.h"

#include "services/WindowRegistry.h"
#include "tables/FrmGrid.h"

namespace halvista {

void OpenRowEditor()
{
    CloseRowEditor();
    Show<FrmGrid>();
}

void CloseRowEditor()
{
    Unload<FrmGrid>();
}

bool IsRowEditorOpen()
{
    return IsLoaded<FrmGrid>();
}

} // namespace halvista
