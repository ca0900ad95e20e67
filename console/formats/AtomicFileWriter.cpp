#include "formats/AtomicFileWriter.h"

#include "formats/AppPaths.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace halvista {

namespace {

struct Failure
{
    AtomicFileWriter::FailAt step = AtomicFileWriter::FailAt::Nothing;
    QString fileName;
    int skip = 0;
};

std::mutex g_failureLock;
Failure g_failure;

bool ShouldFail(AtomicFileWriter::FailAt step, const QString& path)
{
    std::lock_guard lock(g_failureLock);
    if (g_failure.step != step)
        return false;
    if (!g_failure.fileName.isEmpty() && ShownFileName(path) != g_failure.fileName)
        return false;
    if (g_failure.skip > 0) {
        --g_failure.skip;
        return false;
    }
    return true;
}

QString SystemError(const char* what, const QString& path, int err)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(err)));
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

void AtomicFileWriter::injectFailure(FailAt step, const QString& fileName, int skip)
{
    std::lock_guard lock(g_failureLock);
    g_failure = Failure{step, fileName, skip};
}

WriteResult AtomicFileWriter::write(const QString& path, const QByteArray& bytes)
{
    static std::atomic<unsigned> counter{0};
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    const QString tempPath =
        folder + QStringLiteral(".%1.%2-%3.tmp").arg(ShownFileName(path)).arg(::getpid()).arg(counter.fetch_add(1));
    const QByteArray tempName = QFile::encodeName(tempPath);
    const QByteArray finalName = QFile::encodeName(path);

    if (ShouldFail(FailAt::Create, path))
        return WriteResult::failed(SystemError("create", tempPath, ENOSPC));
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return WriteResult::failed(SystemError("create", tempPath, errno));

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

    if (ShouldFail(FailAt::Write, path)) {
        WriteAll(fd, bytes.constData(), size_t(bytes.size() / 2));
        return giveUp("write", ENOSPC);
    }
    if (!WriteAll(fd, bytes.constData(), size_t(bytes.size())))
        return giveUp("write", errno);
    if (::fsync(fd) != 0)
        return giveUp("sync", errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tempName.constData());
        return WriteResult::failed(SystemError("close", tempPath, err));
    }

    int renameError = 0;
    if (ShouldFail(FailAt::Rename, path))
        renameError = EIO;
    else if (std::rename(tempName.constData(), finalName.constData()) != 0)
        renameError = errno;
    if (renameError != 0) {
        ::unlink(tempName.constData());
        return WriteResult::failed(SystemError("rename", path, renameError));
    }

    // Make the rename itself durable.
    const QByteArray folderName = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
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
