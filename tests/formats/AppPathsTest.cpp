/*
 * Checks how file paths are joined under the program folder and how a path is cut down to the name
 * shown. SetAppDir's folder stays in force for later calls, so it is set ahead of the paths that
 * rest on it.
 */
#include "formats/AppPaths.h"

#include <gtest/gtest.h>

namespace halvista {
namespace {

TEST(AppPaths, JoinsFoldersUnderTheProgramFolder)
{
    SetAppDir(QStringLiteral("/opt/halvista/"));
    EXPECT_EQ(AppDir(), QStringLiteral("/opt/halvista"));
    EXPECT_EQ(DataPath(QStringLiteral("name.dat")), QStringLiteral("/opt/halvista/data/name.dat"));
    EXPECT_EQ(TablePath(QStringLiteral("A.dat")), QStringLiteral("/opt/halvista/table/A.dat"));
    EXPECT_EQ(DayPath(QStringLiteral("A0.dat")), QStringLiteral("/opt/halvista/table/days/A0.dat"));

    // The root is nothing but the slash that is otherwise dropped from the end; the join must
    // still give one slash, not //data/fz.dat.
    SetAppDir(QStringLiteral("/"));
    EXPECT_EQ(DataPath(QStringLiteral("fz.dat")), QStringLiteral("/data/fz.dat"));
}

TEST(AppPaths, ShownFileNameIsTheTextAfterTheLastSeparatorOfEitherKind)
{
    // Whichever kind comes last decides: the mixed path is cut at its second backslash, not at the
    // slash before it. A path that ends in a separator has an empty name.
    const struct
    {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/srv/ring/bell.wav", "bell.wav"},
        {"C:\\ring\\bell.wav", "bell.wav"},
        {"D:\\old/mixed\\上课.mp3", "上课.mp3"},
        {"bell.wav", "bell.wav"},
        {"/srv/ring/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.shown)) << c.path;
}

} // namespace
} // namespace halvista
