#pragma once

#include "FailingFileWrites.h"

#include "services/ConsolePorts.h"

namespace halvista {

// Makes the console's data-file writes (those that reach the file operations through
// ConsoleFileWrites()) fail at one step for one scope of a test, as FailingFileWrites does.
class ScopedWriteFailure
{
public:
    explicit ScopedWriteFailure(FailAt step, const QString& fileName = {}, int skip = 0)
        : m_files(step, fileName, skip), m_previous(Ports().fileWrites)
    {
        Ports().fileWrites = &m_files;
    }
    ~ScopedWriteFailure()
    {
        if (Ports().fileWrites == &m_files)
            Ports().fileWrites = m_previous;
    }
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;

private:
    FailingFileWrites m_files;
    FileWritePort* m_previous;
};

} // namespace halvista
