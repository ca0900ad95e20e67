#pragma once

#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"

#include "FakePlayerPort.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

namespace halvista::test {

// A program folder set as AppDir, whose put and take name files in its data/.
class EditorFolder : public ProgramFolder
{
public:
    EditorFolder() : ProgramFolder(AsAppDir) {}

    QString data(const QString& name) const { return dataPath(name); }
    void put(const QString& name, const QString& text) const
    {
        ProgramFolder::put(QStringLiteral("data/") + name, text);
    }
    QByteArray take(const QString& name) const { return ProgramFolder::take(QStringLiteral("data/") + name); }
};

} // namespace halvista::test
