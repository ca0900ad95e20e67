#include "services/AppDir.h"

#include "formats/AppPaths.h"

#include <QCoreApplication>

namespace halvista {

void InitAppDir()
{
    // applicationDirPath resolves symlinks; installations and tests copy the program instead.
    SetAppDir(QCoreApplication::applicationDirPath());
}

} // namespace halvista
