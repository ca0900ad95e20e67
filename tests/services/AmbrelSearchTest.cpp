// The system's library search, for a program folder without its own copy. The test runs
// with the stand-in's folder on LD_LIBRARY_PATH.
#include "formats/AppPaths.h"
#include "services/AmbrelBinding.h"
#include "services/SharedState.h"

#include "ProgramFolder.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

TEST(AmbrelSearchTest, ProgramFolderFirstThenTheSystemSearch)
{
    struct Case
    {
        bool localCopy;
        QString expectedFolder;
    };
    test::ProgramFolder folder;
    // The system search runs first: once a copy is loaded by path, later cases differ only
    // by the path asked for.
    const std::vector<Case> cases = {
        {false, QStringLiteral(HALVISTA_STANDIN_DIR)},
        {true, folder.path()},
    };
    for (const Case& c : cases) {
        AmbrelBinding::instance().unload();
        SetAppDir(folder.path());
        if (c.localCopy) {
            ASSERT_TRUE(folder.installStandIn());
        }
        EXPECT_EQ(AE_Init(16), 6);
        EXPECT_EQ(AmbrelBinding::instance().loadedPath(), c.expectedFolder + "/libambrel.so");
    }
    AmbrelBinding::instance().unload();
}

} // namespace
} // namespace halvista
