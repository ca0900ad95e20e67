#pragma once

namespace halvista {

// Sets AppDir (formats/AppPaths.h) from the folder of the running executable.
void InitAppDir();

} // namespace halvista
