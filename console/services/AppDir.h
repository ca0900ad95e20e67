#pragma once

#include <QString>

namespace halvista {

// The program folder as AppDir holds it: the folder path without a trailing "/", so the
// root folder becomes the empty text and data paths still start with "/data/".
QString AppDirFromFolder(const QString& folder);

// Sets Module1().AppDir from the folder of the running executable.
void InitAppDir();

} // namespace halvista
