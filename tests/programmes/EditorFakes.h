#pragma once

#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"

#include "FakePlayerPort.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvista::test {

// A program folder with data/, set as AppDir.
class EditorFolder
{
public:
    EditorFolder()
    {
        EXPECT_TRUE(m_dir.isValid());
        EXPECT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("data"))));
        SetAppDir(m_dir.path());
    }

    QString data(const QString& name) const { return m_dir.filePath(QStringLiteral("data/") + name); }

    void put(const QString& name, const QString& text) const
    {
        QFile file(data(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GbkCodec::encode(text));
    }

    QByteArray take(const QString& name) const
    {
        QFile file(data(name));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace halvista::test
