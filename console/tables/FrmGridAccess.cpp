/*
 * Keeps one row editor at most by unloading an open one before a fresh one is shown.
 */
#include "tables/FrmGridAccess.h"

#include "services/SecondaryWindow.h"
#include "services/WindowRegistry.h"
#include "tables/FrmGrid.h"

namespace halvista {

void OpenRowEditor()
{
    CloseRowEditor();
    ShowAboveMain<FrmGrid>();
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
