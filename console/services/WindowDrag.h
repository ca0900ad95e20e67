#pragma once

class QWidget;

namespace halvista {

// Lets the window system move a borderless window from a press on its face.
// Returns false where the platform cannot (the offscreen one, for one).
bool StartWindowDrag(QWidget& window);

} // namespace halvista
