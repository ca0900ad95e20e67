#pragma once

namespace halvista {

// The row editor as other windows reach it. Opening closes an editor that is open and
// loads a fresh one on EditTable (today's weekday), so the rows it shows and the file it
// writes always belong to one table.
void OpenRowEditor();
void CloseRowEditor();
bool IsRowEditorOpen();

} // namespace halvista
