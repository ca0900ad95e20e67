/*
 * Gives a test a temporary program folder and reads and writes its files as GBK text or raw bytes.
 * The constructor makes the subfolders before it sets the application folder, and QTemporaryDir
 * removes everything when the object is destroyed.
 */
#pragma once

#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvista::test {

// A program folder for one test, with data/, table/ and table/days/, set as AppDir.
class AppFolder
{
public:
    AppFolder()
    {
        EXPECT_TRUE(m_dir.isValid());
        for (const char* sub : {"data", "table", "table/days"})
            EXPECT_TRUE(QDir().mkpath(m_dir.filePath(sub)));
        SetAppDir(m_dir.path());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    void put(const QString& name, const QString& text) const
    {
        QFile file(path(name));
        // The file is opened without text translation, so "\r\n" is stored as given, and any
        // earlier content is replaced.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GbkCodec::encode(text));
    }

    QByteArray take(const QString& name) const
    {
        QFile file(path(name));
        // The marker keeps a missing file distinct from an empty one when contents are compared.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

    QString text(const QString& name) const { return GbkCodec::decode(take(name)); }

private:
    QTemporaryDir m_dir;
};

} // namespace halvista::test
