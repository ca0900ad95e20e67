#include "StandInLibrary.h"

#include "ProgramFolder.h"

#include "formats/AppPaths.h"
#include "services/AmbrelBinding.h"
#include "services/Clock.h"
#include "services/SharedState.h"
#include "services/StateImage.h"

#include <QFile>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>

namespace halvista::test {
namespace {

// Looks up the clock at each call, so a test clock installed after load() is followed too.
std::uint32_t ConsoleTick()
{
    return CurrentClock().tickMs();
}

} // namespace

void StandInLibrary::load(const ProgramFolder& folder, const QString& script)
{
    close();
    ASSERT_TRUE(folder.installStandIn());
    folder.writeScript(script);
    m_handle = dlopen(QFile::encodeName(folder.path() + QStringLiteral("/libambrel.so")).constData(), RTLD_NOW);
    ASSERT_NE(m_handle, nullptr) << dlerror();
    auto set = reinterpret_cast<void (*)(std::uint32_t(*)())>(dlsym(m_handle, "AmbrelStandIn_SetTickSource"));
    ASSERT_NE(set, nullptr);
    set(&ConsoleTick);
}

void StandInLibrary::loadOnFreshConsole(const ProgramFolder& folder, const QString& script)
{
    AmbrelBinding::instance().unload();
    Module1().setStartValues();
    SetAppDir(folder.path());
    StateImage() = AllOffImage();
    load(folder, script);
}

void StandInLibrary::close()
{
    // Gives up only this handle's reference; another holder keeps the library loaded.
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

} // namespace halvista::test
