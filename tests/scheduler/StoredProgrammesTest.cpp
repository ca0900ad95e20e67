/*
 * Writes programme files into a temporary program folder, has StoredProgrammes read one named
 * section back, and compares the play items with those the text should give. A parameterised case
 * supplies the text of both data files, and its general flag picks the reader: commonProgramme for
 * sections of cyjm.dat, generalProgramme for those of ListM.dat. Names flattens the items to
 * strings, so one comparison covers order, file name and time. The last two tests use the common
 * reader alone.
 */
#include "ProgramFolder.h"

#include "scheduler/StoredProgrammes.h"

#include <gtest/gtest.h>

using namespace halvista;
using namespace halvista::test;

namespace {

QStringList Names(const QList<PlayItem>& items)
{
    // An item without a time shows as -1, which keeps it apart from a real time of 0.
    QStringList names;
    for (const PlayItem& item : items)
        names << item.mfilename + u'|' + QString::number(item.t.value_or(-1));
    return names;
}

struct ProgrammeCase
{
    const char* name;
    const char* cyjm;
    const char* listm;
    const char* programme;
    bool general;
    QStringList items;
};

void PrintTo(const ProgrammeCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoredProgrammeReads : public ::testing::TestWithParam<ProgrammeCase>
{
};

TEST_P(StoredProgrammeReads, GiveThePlaylistInPlayOrder)
{
    const ProgrammeCase& c = GetParam();
    ProgramFolder folder{ProgramFolder::AsAppDir};
    folder.put("data/cyjm.dat", QString::fromUtf8(c.cyjm));
    folder.put("data/ListM.dat", QString::fromUtf8(c.listm));
    StoredProgrammes programmes;
    const QString name = QString::fromUtf8(c.programme);
    const QList<PlayItem> items = c.general ? programmes.generalProgramme(name) : programmes.commonProgramme(name);
    EXPECT_EQ(Names(items), c.items);
}

// The digit after keyval= sets the order: 1 puts the file after the * first, 0 is a lone file, and
// 7 gives an empty list. The letter and the digit next to it are not part of the time, so A0183
// reads as 183, M045 as 45 and A1000 as 0.
const char* kCommon = "[早操]\r\nkeyval=1/srv/main.wav|A0183<100>*/srv/second.wav|M045<80>\r\n"
                      "[单曲]\r\nkeyval=0/srv/only.wav|A1000<90>\r\n"
                      "[坏序]\r\nkeyval=7/srv/only.wav|A1000<90>\r\n";
// The second section announces 3 items but has no keyval2; the result is an empty list, not the
// two items present.
const char* kGeneral = "[课间]\r\n曲目数=2\r\nkeyval1=/srv/a.wav|A160<90>\r\nkeyval2=^新闻|0111120\r\n"
                       "[缺项]\r\n曲目数=3\r\nkeyval1=/srv/a.wav|A160<90>\r\nkeyval3=/srv/c.wav|A160<90>\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, StoredProgrammeReads,
    ::testing::Values(
        ProgrammeCase{"CommonSecondaryFirst", kCommon, "", "早操", false, {"/srv/second.wav|45", "/srv/main.wav|183"}},
        ProgrammeCase{"CommonMainOnly", kCommon, "", "单曲", false, {"/srv/only.wav|0"}},
        ProgrammeCase{"CommonUnknownOrderIsEmpty", kCommon, "", "坏序", false, {}},
        ProgrammeCase{"CommonMissingIsEmpty", kCommon, "", "没有", false, {}},
        ProgrammeCase{"GeneralWithInsert", "", kGeneral, "课间", true, {"/srv/a.wav|60", "^新闻|120"}},
        ProgrammeCase{"GeneralMissingItemIsEmpty", "", kGeneral, "缺项", true, {}},
        ProgrammeCase{"GeneralMissingIsEmpty", "", kGeneral, "没有", true, {}}),
    [](const ::testing::TestParamInfo<ProgrammeCase>& p) { return std::string(p.param.name); });

TEST(StoredProgrammeReads, ValueLongerThanTheEditorsBufferIsReadWhole)
{
    ProgramFolder folder{ProgramFolder::AsAppDir};
    // The path is 5 + 300 + 4 = 309 characters long.
    const QString path = QStringLiteral("/srv/") + QString(300, u'x') + QStringLiteral(".wav");
    folder.put("data/cyjm.dat", QStringLiteral("[长]\r\nkeyval=0") + path + QStringLiteral("|A1000<90>\r\n"));
    const QList<PlayItem> items = StoredProgrammes().commonProgramme(QStringLiteral("长"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].mfilename, path);
    EXPECT_EQ(items[0].vv, std::optional<std::int16_t>(90));
}

TEST(StoredProgrammeReads, EveryCallReadsTheFileAgain)
{
    ProgramFolder folder{ProgramFolder::AsAppDir};
    folder.put("data/cyjm.dat", "[p]\r\nkeyval=0/srv/old.wav|A1000<90>\r\n");
    // One object serves both calls, so a list remembered from the first would show old.wav again.
    StoredProgrammes programmes;
    EXPECT_EQ(Names(programmes.commonProgramme("p")), QStringList({"/srv/old.wav|0"}));
    folder.put("data/cyjm.dat", "[p]\r\nkeyval=0/srv/new.wav|A1000<90>\r\n");
    EXPECT_EQ(Names(programmes.commonProgramme("p")), QStringList({"/srv/new.wav|0"}));
}

} // namespace
