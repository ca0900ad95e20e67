#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace halvista {

// The file operations of a whole-file write (AtomicFileWriter), so that a test can make
// one of them fail as a full disk or a lost device would. Each call names the file being
// replaced (`path`) and returns 0 or the errno value of its failure.
class FileWritePort
{
public:
    virtual ~FileWritePort() = default;
    // Creates the temporary file anew (never opens an existing one) and gives its descriptor.
    virtual int create(const QString& path, const QByteArray& tempName, int& fd) = 0;
    // Writes all the bytes to the temporary file.
    virtual int write(const QString& path, int fd, QByteArrayView bytes) = 0;
    // Moves the temporary file over the file being replaced.
    virtual int rename(const QString& path, const QByteArray& tempName, const QByteArray& finalName) = 0;
};

// The system's calls.
class SystemFileWritePort final : public FileWritePort
{
public:
    int create(const QString& path, const QByteArray& tempName, int& fd) override;
    int write(const QString& path, int fd, QByteArrayView bytes) override;
    int rename(const QString& path, const QByteArray& tempName, const QByteArray& finalName) override;
};

// The system's calls, for the formats' writers when their caller names none.
FileWritePort& SystemFileWrites();

} // namespace halvista
