#pragma once

#include "formats/FileWritePort.h"

#include <QString>

#include <mutex>

namespace halvista {

enum class FailAt {
    Nothing,
    Create,
    Write,
    Rename
};

// The system's file operations, but one step fails as a full disk would: for the files whose
// name (the text after the last "/") equals fileName, or every file when it is empty, after
// the first `skip` matching writes. A failure at Write leaves half the bytes in the
// temporary file before it gives up.
class FailingFileWrites final : public FileWritePort
{
public:
    explicit FailingFileWrites(FailAt step, QString fileName = {}, int skip = 0);

    int create(const QString& path, const QByteArray& tempName, int& fd) override;
    int write(const QString& path, int fd, QByteArrayView bytes) override;
    int rename(const QString& path, const QByteArray& tempName, const QByteArray& finalName) override;

private:
    bool shouldFail(FailAt step, const QString& path);

    std::mutex m_lock;
    FailAt m_step;
    QString m_fileName;
    int m_skip;
};

} // namespace halvista
