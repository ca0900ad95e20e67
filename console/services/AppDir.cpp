#include "services/AppDir.h"

#include "services/SharedState.h"

#include <QCoreApplication>

namespace halvista {

QString AppDirFromFolder(const QString& folder)
{
    QString dir = folder;
    if (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

void InitAppDir()
{
    // applicationDirPath resolves symlinks; installations and tests copy the program instead.
    Module1().AppDir = AppDirFromFolder(QCoreApplication::applicationDirPath());
}

} // namespace halvista
