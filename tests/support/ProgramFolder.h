#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace halvista::test {

// The tests' temporary program folder: data/, table/, table/days/ and ax/, into which tests
// copy the program, the stand-in audio library and its script, and lay data files.
class ProgramFolder
{
public:
    enum Use {
        Aside,    // the console's AppDir stays as it is
        AsAppDir, // the folder becomes the console's AppDir
    };
    explicit ProgramFolder(Use use = Aside);

    QString path() const { return m_dir.path(); }
    // A path inside the folder.
    QString path(const QString& relativePath) const { return m_dir.filePath(relativePath); }
    QString dataPath(const QString& name) const { return path() + QStringLiteral("/data/") + name; }

    // Copies the stand-in libambrel.so (or the copy that lacks AE_FadePlay) into the folder.
    bool installStandIn(bool partial = false) const;
    // Copies a program file into the folder; returns the copy's path, empty on failure.
    QString copyProgram(const QString& program) const;

    void writeFile(const QString& relativePath, const QByteArray& bytes) const;
    // Writes a text in GBK, as the console's data files are.
    void put(const QString& relativePath, const QString& text) const;
    // The bytes of a file, "<missing>" when there is none; its text decoded from GBK.
    QByteArray take(const QString& relativePath) const;
    QString text(const QString& relativePath) const;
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
