/*
 * Passes file operations on to the system, except where shouldFail() picks one to report an error.
 */
#include "FailingFileWrites.h"

#include "formats/AppPaths.h"

#include <cerrno>

namespace halvista {

FailingFileWrites::FailingFileWrites(FailAt step, QString fileName, int skip)
    : m_step(step), m_fileName(std::move(fileName)), m_skip(skip)
{
}

bool FailingFileWrites::shouldFail(FailAt step, const QString& path)
{
    // The lock keeps the skip count exact when writes come from several threads.
    std::lock_guard lock(m_lock);
    if (m_step != step)
        return false;
    if (!m_fileName.isEmpty() && ShownFileName(path) != m_fileName)
        return false;
    // Only calls matching both step and name use up a skip: with skip 2 the third match fails, and
    // so does each one after it.
    if (m_skip > 0) {
        --m_skip;
        return false;
    }
    return true;
}

int FailingFileWrites::create(const QString& path, const QByteArray& tempName, int& fd)
{
    if (shouldFail(FailAt::Create, path))
        return ENOSPC;
    return SystemFileWrites().create(path, tempName, fd);
}

int FailingFileWrites::write(const QString& path, int fd, QByteArrayView bytes)
{
    if (shouldFail(FailAt::Write, path)) {
        // Of 10 bytes, 5 reach the file, and the error is returned whatever this partial write
        // gives.
        SystemFileWrites().write(path, fd, bytes.first(bytes.size() / 2));
        return ENOSPC;
    }
    return SystemFileWrites().write(path, fd, bytes);
}

int FailingFileWrites::rename(const QString& path, const QByteArray& tempName, const QByteArray& finalName)
{
    if (shouldFail(FailAt::Rename, path))
        return EIO;
    return SystemFileWrites().rename(path, tempName, finalName);
}

} // namespace halvista
