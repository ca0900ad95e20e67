#pragma once

#include "formats/WriteResult.h"

#include <QByteArray>
#include <QString>

namespace halvista {

// Replaces a file whole: the bytes go to a hidden temporary file in the same folder,
// which is synced and then renamed over the old file. A crash or a full disk leaves
// either the old file or the new one, never half of either. The folder is not created.
class AtomicFileWriter
{
public:
    static WriteResult write(const QString& path, const QByteArray& bytes);

    // Test seam: makes writes fail at one step. The failure hits the files whose name
    // (the text after the last "/") equals fileName, or every file when it is empty;
    // the first `skip` matching writes still succeed. A failure at Write leaves half the
    // bytes in the temporary file before it gives up, as a full disk would.
    enum class FailAt {
        Nothing,
        Create,
        Write,
        Rename
    };
    static void injectFailure(FailAt step, const QString& fileName = {}, int skip = 0);
    static void clearFailure() { injectFailure(FailAt::Nothing); }
};

// Sets a failure for one scope of a test.
class ScopedWriteFailure
{
public:
    explicit ScopedWriteFailure(AtomicFileWriter::FailAt step, const QString& fileName = {}, int skip = 0)
    {
        AtomicFileWriter::injectFailure(step, fileName, skip);
    }
    ~ScopedWriteFailure() { AtomicFileWriter::clearFailure(); }
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

} // namespace halvista
