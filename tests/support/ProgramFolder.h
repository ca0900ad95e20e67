#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace halvista::test {

// A temporary program folder with data/, table/days/ and ax/, into which tests copy the
// program, the stand-in audio library and its script.
class ProgramFolder
{
public:
    ProgramFolder();

    QString path() const { return m_dir.path(); }
    QString dataPath(const QString& name) const { return path() + QStringLiteral("/data/") + name; }

    // Copies the stand-in libambrel.so (or the copy that lacks AE_FadePlay) into the folder.
    bool installStandIn(bool partial = false) const;
    // Copies a program file into the folder; returns the copy's path, empty on failure.
    QString copyProgram(const QString& program) const;

    void writeFile(const QString& relativePath, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relativePath) const;
    bool exists(const QString& relativePath) const;

    // The stand-in's script and log, beside the library.
    void writeScript(const QString& script) const;
    QStringList logLines() const;
    // The log lines of one function, without their timestamps.
    QStringList calls(const QString& function) const;

private:
    QTemporaryDir m_dir;
};

} // namespace halvista::test
