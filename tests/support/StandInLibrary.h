#pragma once

#include <QString>

namespace halvista::test {

class ProgramFolder;

// The stand-in audio library of a program folder, loaded by the test ahead of the binding so the
// binding gets this very instance, already reading its tick from the console's clock.
class StandInLibrary
{
public:
    StandInLibrary() = default;
    ~StandInLibrary() { close(); }
    StandInLibrary(const StandInLibrary&) = delete;
    StandInLibrary& operator=(const StandInLibrary&) = delete;

    // Copies the stand-in into `folder` with `script` beside it and loads it; a failure is a
    // fatal one of the test (call it under ASSERT_NO_FATAL_FAILURE).
    void load(const ProgramFolder& folder, const QString& script);
    // The console as one just started in `folder` (no library bound, the start values, all zones
    // off in the state image), then load() there: the set-up of a test of the player window on
    // the stand-in.
    void loadOnFreshConsole(const ProgramFolder& folder, const QString& script);
    void close();

private:
    void* m_handle = nullptr;
};

} // namespace halvista::test
