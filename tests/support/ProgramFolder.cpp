#include "ProgramFolder.h"

#include "formats/AppPaths.h"
#include "formats/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace halvista::test {

ProgramFolder::ProgramFolder(Use use)
{
    EXPECT_TRUE(m_dir.isValid()) << "no temporary folder";
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("table/days"));
    root.mkpath(QStringLiteral("ax"));
    if (use == AsAppDir)
        SetAppDir(m_dir.path());
}

bool ProgramFolder::installStandIn(bool partial) const
{
    const QString from = QStringLiteral("%1/libambrel.so")
                             .arg(QLatin1String(partial ? HALVISTA_STANDIN_PARTIAL_DIR : HALVISTA_STANDIN_DIR));
    const QString to = path() + QStringLiteral("/libambrel.so");
    // QFile::copy does not overwrite, so an earlier copy, full or partial, has to go first.
    QFile::remove(to);
    return QFile::copy(from, to);
}

QString ProgramFolder::copyProgram(const QString& program) const
{
    const QString to = path() + QLatin1Char('/') + QFileInfo(program).fileName();
    QFile::remove(to);
    // A null string tells the caller that the copy failed.
    if (!QFile::copy(program, to))
        return {};
    QFile::setPermissions(to, QFile::permissions(program));
    return to;
}

void ProgramFolder::writeFile(const QString& relativePath, const QByteArray& bytes) const
{
    QFile file(path() + QLatin1Char('/') + relativePath);
    // Opening a file does not create its folder: a subfolder other than those the constructor
    // makes must exist beforehand.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
        return;
    }
    file.write(bytes);
}

void ProgramFolder::put(const QString& relativePath, const QString& text) const
{
    writeFile(relativePath, GbkCodec::encode(text));
}

QByteArray ProgramFolder::take(const QString& relativePath) const
{
    // The marker tells a missing file from an empty one, which readFile() returns alike; text()
    // passes the marker on.
    return exists(relativePath) ? readFile(relativePath) : QByteArray("<missing>");
}

QString ProgramFolder::text(const QString& relativePath) const
{
    return GbkCodec::decode(take(relativePath));
}

QByteArray ProgramFolder::readFile(const QString& relativePath) const
{
    QFile file(path() + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ProgramFolder::exists(const QString& relativePath) const
{
    return QFileInfo::exists(path() + QLatin1Char('/') + relativePath);
}

void ProgramFolder::writeScript(const QString& script) const
{
    writeFile(QStringLiteral("ambrel-standin.script"), script.toUtf8());
}

QStringList ProgramFolder::logLines() const
{
    const QString text = QString::fromUtf8(readFile(QStringLiteral("ambrel-standin.log")));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList ProgramFolder::calls(const QString& function) const
{
    QStringList found;
    for (const QString& line : logLines()) {
        // The call is what follows the first tab; without a tab, indexOf gives -1 and mid(0) keeps
        // the whole line.
        const int tab = line.indexOf(QLatin1Char('\t'));
        const QString call = line.mid(tab + 1);
        // The name must end the line or be followed by a tab: "open" finds "open" and "open", tab,
        // "3", but not "openAll".
        if (call == function || call.startsWith(function + QLatin1Char('\t')))
            found << call;
    }
    return found;
}

} // namespace halvista::test
