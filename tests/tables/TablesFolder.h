#pragma once

#include "formats/AppPaths.h"
#include "formats/DayFile.h"
#include "formats/GbkCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvista::test {

// A program folder for one test (data/, table/, table/days/), set as AppDir, with raw file
// access relative to it.
class TablesFolder
{
public:
    TablesFolder()
    {
        EXPECT_TRUE(m_dir.isValid());
        for (const char* sub : {"app/data", "app/table/days"})
            EXPECT_TRUE(QDir().mkpath(m_dir.filePath(QString::fromLatin1(sub))));
        SetAppDir(m_dir.filePath(QStringLiteral("app")));
    }

    // The folder that holds the program folder: a place "outside" for escape checks.
    QString outside(const QString& name) const { return m_dir.filePath(name); }
    QString path(const QString& name) const { return m_dir.filePath(QStringLiteral("app/") + name); }

    void put(const QString& name, const QByteArray& bytes) const { putFile(path(name), bytes); }
    void putText(const QString& name, const QString& text) const { put(name, GbkCodec::encode(text)); }
    QByteArray take(const QString& name) const { return takeFile(path(name)); }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

    // A day file of a table holding rows under the weekday's section, CR LF ends.
    void day(const QString& table, int d, const QStringList& rows) const
    {
        QString text = u'[' + DayFile::sectionName(d) + QStringLiteral("]\r\n");
        if (!rows.isEmpty())
            text += QStringLiteral("num=%1\r\n").arg(rows.size());
        for (qsizetype k = 0; k < rows.size(); ++k)
            text += DayFile::rowKey(d, int(k) + 1) + u'=' + rows[k] + QStringLiteral("\r\n");
        putText(QStringLiteral("table/days/%1%2.dat").arg(table).arg(d), text);
    }

    // A table whose marker is empty and whose days hold `rows` each.
    void table(const QString& name, const QStringList& rows = {}) const
    {
        put(QStringLiteral("table/%1.dat").arg(name), {});
        for (int d = 0; d < 7; ++d)
            day(name, d, rows);
    }

    static void putFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray takeFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

    // Every file under the temporary folder, as paths relative to it.
    QStringList allFiles() const
    {
        QStringList files;
        collect(m_dir.path(), QString(), files);
        files.sort();
        return files;
    }

private:
    static void collect(const QString& root, const QString& sub, QStringList& files)
    {
        const QDir dir(root + u'/' + sub);
        for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString relative = sub.isEmpty() ? info.fileName() : sub + u'/' + info.fileName();
            if (info.isDir())
                collect(root, relative, files);
            else
                files.append(relative);
        }
    }

    QTemporaryDir m_dir;
};

// A stored row: the eleven fields, then zones and volume; a 275-character mask of zeros
// with the given terminal switched on unless `mask` is given.
inline QString Row(const QString& span, const QString& name, const QString& kind = QStringLiteral("0"),
                   const QString& progName = {}, const QString& path = {}, const QString& secs = QStringLiteral("0"),
                   const QString& hasEnd = QStringLiteral("0"), QString mask = {})
{
    if (mask.isEmpty())
        mask = QString(275, u'0');
    return QStringLiteral("0,%1,%2,%3,%4,%5,A,0,%6,%7,%8,{,0,}<80>")
        .arg(span, name, progName, kind, path, secs, mask, hasEnd);
}

} // namespace halvista::test
