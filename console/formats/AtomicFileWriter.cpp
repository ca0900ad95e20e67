/*
 * Each port step returns 0 or an errno value, and AtomicFileWriter turns the first failing step
 * into a failed WriteResult with the system's message. Create, write and rename go through the
 * FileWritePort, while sync, close and unlink act directly on the descriptor and temporary name,
 * so a port must hand back a real open descriptor. The target path is untouched until the rename,
 * and a failure between creation and rename removes the temporary file.
 */
#include "formats/AtomicFileWriter.h"

#include "formats/AppPaths.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvista {

namespace {

QString SystemError(const char* what, const QString& path, int err)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

int SystemFileWritePort::create(const QString&, const QByteArray& tempName, int& fd)
{
    // O_EXCL makes an existing file of that name an error (EEXIST) instead of opening it; the
    // process umask still narrows 0666.
    fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd < 0 ? errno : 0;
}

int SystemFileWritePort::write(const QString&, int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    size_t size = size_t(bytes.size());
    // write() may accept fewer bytes than asked, so the loop advances by n until nothing is left;
    // empty input returns 0 at once.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= size_t(n);
    }
    return 0;
}

int SystemFileWritePort::rename(const QString&, const QByteArray& tempName, const QByteArray& finalName)
{
    return std::rename(tempName.constData(), finalName.constData()) != 0 ? errno : 0;
}

FileWritePort& SystemFileWrites()
{
    // Stateless; the formats' own default, as they may not reach the console core, which holds the
    // ports' one.
    static SystemFileWritePort files;
    return files;
}

WriteResult AtomicFileWriter::write(const QString& path, const QByteArray& bytes, FileWritePort& files)
{
    // Process id and counter keep temporary names apart between processes and between threads: the
    // first write of "/a/x.ini" by process 42 uses "/a/.x.ini.42-0.tmp".
    static std::atomic<unsigned> counter{0};
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    const QString tempPath =
        folder + QStringLiteral(".%1.%2-%3.tmp").arg(ShownFileName(path)).arg(::getpid()).arg(counter.fetch_add(1));
    const QByteArray tempName = QFile::encodeName(tempPath);
    const QByteArray finalName = QFile::encodeName(path);

    int fd = -1;
    if (const int err = files.create(path, tempName, fd); err != 0)
        return WriteResult::failed(SystemError("create", tempPath, err));

    // err is passed by value, so an errno read at the call survives the close and unlink here.
    auto giveUp = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tempName.constData());
        return WriteResult::failed(SystemError(what, tempPath, err));
    };

    // The new file keeps the old one's permissions.
    struct stat old
    {
    };
    if (::stat(finalName.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        // Not fatal: the file then gets the usual mode for new files.
    }

    if (const int err = files.write(path, fd, bytes); err != 0)
        return giveUp("write", err);
    // Syncing before the rename keeps the new name from pointing at data that never reached the
    // disk.
    if (::fsync(fd) != 0)
        return giveUp("sync", errno);
    // close() can still report a delayed write error, so it is checked before the old file is
    // replaced.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tempName.constData());
        return WriteResult::failed(SystemError("close", tempPath, err));
    }

    if (const int renameError = files.rename(path, tempName, finalName); renameError != 0) {
        ::unlink(tempName.constData());
        return WriteResult::failed(SystemError("rename", path, renameError));
    }

    // Make the rename itself durable.
    const QByteArray folderName = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Past this point the new file is in place, so a folder that cannot be opened does not turn
    // the result into a failure.
    const int dirFd = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        if (::fsync(dirFd) != 0) {
            // The data file itself is synced; only the folder entry may lag behind.
        }
        ::close(dirFd);
    }
    return WriteResult::saved();
}

} // namespace halvista
