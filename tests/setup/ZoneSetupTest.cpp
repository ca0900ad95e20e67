/*
 * Exercises the zone editor's model without a window: zones with names, a member list for each,
 * one current zone and the tick marks of the terminals. Member lists are texts such as ",5,7,",
 * with a comma at both ends and a lone comma for an empty zone. Loading or selecting a zone sets
 * the ticks; releasing a terminal changes the current zone's list, sometimes after a question
 * answered through ScriptedPrompts. Deletions are tracked as a map from the zones last loaded or
 * saved to their present places.
 */
#include "setup/ZoneSetup.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "ScriptedPrompts.h"

#include <QStringList>

#include <vector>

using namespace halvista;
using halvista::test::ScriptedPrompts;

namespace {

ZoneSetup Loaded(const QStringList& names, const QStringList& members)
{
    ZoneSetup setup;
    setup.load(names, members);
    return setup;
}

// Collects the ticked terminals in ascending order, whatever order the member list has, so
// ",15,...,3,255," is expected as 3, 15, 255.
std::vector<int> Ticked(const ZoneSetup& setup)
{
    std::vector<int> result;
    for (int t = 0; t < ZoneSetup::kTerminals; ++t)
        if (setup.isTicked(t))
            result.push_back(t);
    return result;
}

} // namespace

TEST(ZoneSetup, LoadMakesZoneZeroCurrentAndTicksOnlyWholeIndexes)
{
    // Texts that are no index (blank, letters, out of range) tick nothing; 5 is not read into 15.
    ZoneSetup setup = Loaded({"一楼", "二楼"}, {",15,x,256,,-1,3,255,7", ",1,"});
    ASSERT_EQ(setup.currentZone(), 0);
    EXPECT_EQ(Ticked(setup), (std::vector<int>{3, 15, 255}));
    // A list cut inside a number ends at its last whole member, so a join cannot glue onto it.
    EXPECT_EQ(setup.zoneMember(0), ",15,x,256,,-1,3,255,");
    EXPECT_EQ(setup.zoneMember(1), ",1,");

    // Without zones there is no current one, and the optional is empty rather than 0.
    ZoneSetup none = Loaded({}, {});
    EXPECT_FALSE(none.currentZone());
    EXPECT_TRUE(Ticked(none).empty());
}

TEST(ZoneSetup, MissingMemberListsLoadAsEmptyZones)
{
    ZoneSetup setup = Loaded({"a", "b", "c"}, {",2,"});
    // The result has one list per name; a zone without stored members gets the lone comma, to
    // which a terminal can be added directly.
    EXPECT_EQ(setup.zoneMembers(), (QStringList{",2,", ",", ","}));
}

TEST(ZoneSetup, LoadKeepsAtMost101Zones)
{
    QStringList names;
    // The names count from 0, so the 101st zone kept is 区100 and the other nineteen are dropped.
    for (int i = 0; i < 120; ++i)
        names.append(QStringLiteral("区%1").arg(i));
    ZoneSetup setup = Loaded(names, {});
    EXPECT_EQ(setup.zoneCount(), 101);
    EXPECT_EQ(setup.zoneName(100), "区100");
    // The limit holds for adding as well, and the refusal leaves the count alone.
    EXPECT_EQ(setup.addZone("另一区"), ZoneSetup::AddResult::Full);
    EXPECT_EQ(setup.zoneCount(), 101);
}

TEST(ZoneSetup, AddingChecksTheName)
{
    struct Case
    {
        QString text;
        ZoneSetup::AddResult result;
    };
    // The refused names hold an equals sign or a quote, start with [ or ;, have a blank at either
    // end, or contain a character GBK lacks. The long accepted name shows that brackets,
    // semicolons and blanks are fine further inside.
    const Case cases[] = {
        {"", ZoneSetup::AddResult::Empty},
        {"一楼", ZoneSetup::AddResult::Exists},
        {"Hall", ZoneSetup::AddResult::Exists}, // the key "hall" would be the same key
        {"a=b", ZoneSetup::AddResult::Refused},
        {"[a", ZoneSetup::AddResult::Refused},
        {";a", ZoneSetup::AddResult::Refused},
        {" a", ZoneSetup::AddResult::Refused},
        {"a ", ZoneSetup::AddResult::Refused},
        {"a\"b", ZoneSetup::AddResult::Refused},
        {QString::fromUtf8("音乐\U0001F3B5"), ZoneSetup::AddResult::Refused},
        {"a]b,c d;e[", ZoneSetup::AddResult::Added},
        {"三楼", ZoneSetup::AddResult::Added},
    };
    for (const Case& c : cases) {
        // A new setup for each case, so a name added by one cannot turn up as existing in the
        // next.
        ZoneSetup setup = Loaded({"一楼", "hall"}, {",4,", ","});
        EXPECT_EQ(setup.addZone(c.text), c.result) << c.text.toStdString();
        const bool added = c.result == ZoneSetup::AddResult::Added;
        EXPECT_EQ(setup.zoneCount(), added ? 3 : 2) << c.text.toStdString();
        if (added) {
            EXPECT_EQ(setup.zoneName(2), c.text);
            EXPECT_EQ(setup.zoneMember(2), ",");
        }
        // Adding leaves the current zone and its ticks alone.
        EXPECT_EQ(setup.currentZone(), 0);
        EXPECT_EQ(Ticked(setup), (std::vector<int>{4}));
    }
}

TEST(ZoneSetup, JoiningATerminalThatAnotherZoneHoldsAsksByName)
{
    // Zone 0 holds terminal index 5; zone 2 is current.
    for (const bool yes : {true, false}) {
        // Terminal 5 belongs to zone 0, so joining it to zone 2 has to ask, and the question names
        // the zone that already holds it.
        ZoneSetup setup = Loaded({"一楼", "二楼", "三楼"}, {",5,", ",7,", ",1,"});
        setup.selectZone(2);
        ScriptedPrompts op;
        op.answers = {yes};
        setup.terminalReleased(5, true, op, nullptr);
        EXPECT_EQ(op.questions, QStringList{"该分机已属一楼,确定加入本组吗？"});
        // The first holder keeps the terminal after a Yes: joining shares it and does not move it.
        EXPECT_EQ(setup.zoneMember(0), ",5,");
        EXPECT_EQ(setup.zoneMember(2), yes ? ",1,5," : ",1,");
        // After a No the tick is taken back, so the marks agree with the member list again.
        EXPECT_EQ(setup.isTicked(5), yes);
    }
}

TEST(ZoneSetup, JoiningWithoutAnotherHolderAsksNothingAndNeverListsTwice)
{
    ZoneSetup setup = Loaded({"一楼", "二楼"}, {",9,", ","});
    ScriptedPrompts op;
    // Neither release may ask: terminal 9 is held by the current zone alone, and terminal 3 by no
    // zone. The first changes nothing and the second is appended at the end.
    setup.terminalReleased(9, true, op, nullptr); // already in the current zone
    setup.terminalReleased(3, true, op, nullptr);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(setup.zoneMember(0), ",9,3,");

    // The shared-terminal question answered Yes for a terminal the zone already lists.
    ZoneSetup shared = Loaded({"一楼", "二楼"}, {",6,", ",6,"});
    ScriptedPrompts yes;
    yes.answers = {true};
    shared.terminalReleased(6, true, yes, nullptr);
    EXPECT_EQ(yes.questions.size(), 1);
    // The question came up because zone 1 also holds terminal 6, but Yes must not produce ",6,6,".
    EXPECT_EQ(shared.zoneMember(0), ",6,");
}

TEST(ZoneSetup, LeavingRemovesOnlyThatTerminal)
{
    for (const bool yes : {true, false}) {
        // 15 and 25 both contain the digit 5, so removal by plain text search would damage them.
        // Only the whole member between commas may go.
        ZoneSetup setup = Loaded({"东区"}, {",15,5,25,"});
        ScriptedPrompts op;
        op.answers = {yes};
        setup.terminalReleased(5, false, op, nullptr);
        EXPECT_EQ(op.questions, QStringList{"确定要从东区中退出本分机吗？"});
        EXPECT_EQ(setup.zoneMember(0), yes ? ",15,25," : ",15,5,25,");
        // Answering No puts the tick back, since the terminal is still a member.
        EXPECT_EQ(setup.isTicked(5), !yes);
        EXPECT_TRUE(setup.isTicked(15));
        EXPECT_TRUE(setup.isTicked(25));
    }
    // Unticking a terminal the zone does not hold asks nothing.
    ZoneSetup setup = Loaded({"东区"}, {",15,25,"});
    ScriptedPrompts op;
    setup.terminalReleased(5, false, op, nullptr);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(setup.zoneMember(0), ",15,25,");
}

TEST(ZoneSetup, DeletingMovesLaterZonesUpAndLeavesNoZoneCurrent)
{
    ZoneSetup setup = Loaded({"z0", "z1", "z2", "z3"}, {",0,", ",1,", ",2,", ",3,"});
    setup.selectZone(1);
    ASSERT_EQ(setup.deleteCurrent(false), ZoneSetup::DeleteResult::Deleted);
    EXPECT_EQ(setup.zoneNames(), (QStringList{"z0", "z2", "z3"}));
    EXPECT_EQ(setup.zoneMembers(), (QStringList{",0,", ",2,", ",3,"}));
    EXPECT_FALSE(setup.currentZone());
    EXPECT_EQ(Ticked(setup), (std::vector<int>{1})); // the deleted zone's marks stay on show
    // Indexed by the old zone number: z0 stays at 0, z1 is gone, and z2 and z3 each move down by
    // one.
    EXPECT_EQ(setup.renumbering(), (std::vector<int>{0, -1, 1, 2}));
    EXPECT_TRUE(setup.hasDeletions());

    // With no zone current nothing joins, leaves or is deleted.
    ScriptedPrompts op;
    // Yes is queued for both releases, so an unwanted question would lead to a visible change in
    // the lists.
    op.answers = {true, true};
    setup.terminalReleased(0, true, op, nullptr);
    setup.terminalReleased(1, false, op, nullptr);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(setup.zoneMembers(), (QStringList{",0,", ",2,", ",3,"}));
    EXPECT_EQ(setup.deleteCurrent(false), ZoneSetup::DeleteResult::NoneSelected);

    // A second deletion and an addition compose with the first; saving makes a new base.
    setup.selectZone(2);
    setup.deleteCurrent(false);
    setup.addZone("z4");
    // The map still has four entries, one for each zone loaded. z4 has none, because no stored
    // list can refer to it yet.
    EXPECT_EQ(setup.renumbering(), (std::vector<int>{0, -1, 1, -1}));
    setup.markSaved();
    // z0, z2 and z4 are the new base, each mapped to itself.
    EXPECT_EQ(setup.renumbering(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(setup.hasDeletions());
}

TEST(ZoneSetup, DeletionIsRefusedWhileRowWindowsAreOpen)
{
    ZoneSetup setup = Loaded({"z0", "z1"}, {",", ","});
    setup.selectZone(1);
    // The argument tells whether row windows are open. The refusal leaves the zones, the current
    // zone and the renumbering as they were.
    EXPECT_EQ(setup.deleteCurrent(true), ZoneSetup::DeleteResult::EditorsOpen);
    EXPECT_EQ(setup.zoneCount(), 2);
    EXPECT_EQ(setup.currentZone(), 1);
    EXPECT_FALSE(setup.hasDeletions());
}
