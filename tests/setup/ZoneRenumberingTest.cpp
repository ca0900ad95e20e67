/*
 * Checks how stored zone lists are rewritten after zones were deleted. The map is indexed by old
 * zone number and gives the new one, or -1 for a deleted zone. groupList works on a bare list and
 * row on a whole table row that contains one; an empty result means malformed text in the first
 * case and nothing to write in the second.
 */
#include "setup/ZoneRenumbering.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

using namespace halvista;

namespace {
// Zone 2 of 0..4 deleted.
const ZoneRenumbering kDeleteTwo({0, 1, -1, 2, 3});
} // namespace

TEST(ZoneRenumbering, GroupLists)
{
    struct Case
    {
        QString list;
        std::optional<QString> result;
    };
    // With zone 2 gone, 3 becomes 2 and 4 becomes 3, so ",4,2,0," loses the 2 and comes out sorted
    // as ",0,3,". Duplicates merge. A valid list starts and ends with a comma and has only digits
    // between single commas.
    const Case cases[] = {
        {",", QString(",")},
        {",0,1,", QString(",0,1,")},
        {",2,", QString(",")},
        {",3,4,", QString(",2,3,")},
        {",4,2,0,", QString(",0,3,")},
        {",1,0,", QString(",1,0,")}, // no zone moves: the text stays as the row editor left it
        {",12,", QString(",12,")},   // no such zone: left as it stood
        {",3,3,", QString(",2,")},
        {"", std::nullopt},
        {"3,", std::nullopt},
        {",3", std::nullopt},
        {",,3,", std::nullopt},
        {",3,,", std::nullopt},
        {",a,3,", std::nullopt},
        {",-1,3,", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kDeleteTwo.groupList(c.list), c.result) << c.list.toStdString();
}

TEST(ZoneRenumbering, RowsChangeOnlyTheirZoneList)
{
    // The text before the zone list must come back unchanged, including the long run of zeros.
    const QString head = "0,080000000000,早操,,0,/music/a.mp3,A,1,0," + QString(275, '0') + ",0,";
    struct Case
    {
        QString row;
        std::optional<QString> result;
    };
    const Case cases[] = {
        {head + "{,1,3,}<80>", head + "{,1,2,}<80>"},
        {head + "{,2,}<80>", head + "{,}<80>"},
        {head + "{,0,1,}<80>", std::nullopt}, // nothing changes: nothing to write
        {head + "<80>", std::nullopt},
        {"0,080000000000,a{b}c,,0,,A,1,0,0,0,{,3,}<80>", std::nullopt}, // "{b}" is no zone list
        {"}{,3,}", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kDeleteTwo.row(c.row), c.result) << c.row.toStdString();
    EXPECT_TRUE(kDeleteTwo.changesAnything());
    // A map that sends every zone to itself has nothing to rewrite.
    EXPECT_FALSE(ZoneRenumbering({0, 1, 2}).changesAnything());
}
