// The one play queue of player 0: its capacity and the rules of a fill, for each queue that uses it.
#include "services/PlayQueue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvista::test {
namespace {

// Checks that a queue takes no more entries than its capacity and that its count alone decides
// what may be played. The paths built here differ by prefix and index, so an entry shows which
// fill it came from and where it stood. The parameterised test runs one set of checks over several
// capacities and fill lengths; the others follow what a shorter fill or a clear leaves behind.
QList<PlayItem> Items(int n, const QString& prefix = QStringLiteral("a"))
{
    QList<PlayItem> items;
    for (int i = 0; i < n; ++i)
        items.append(PlayItem::fromItem({QStringLiteral("/m/%1%2.wav").arg(prefix).arg(i), "A", "1", "3", "100"}));
    return items;
}

struct FillCase
{
    const char* name;
    int capacity;
    int filled;
    int count; // the entries the queue then plays
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of FillCase.
void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayQueueFill : public ::testing::TestWithParam<FillCase>
{
};

TEST_P(PlayQueueFill, KeepsTheFirstEntriesUpToItsCapacity)
{
    const FillCase& c = GetParam();
    PlayQueue queue(c.capacity);
    // A negative capacity counts as 0, so such a queue accepts a fill and keeps nothing.
    EXPECT_EQ(queue.capacity(), std::max(c.capacity, 0));
    EXPECT_EQ(queue.count(), 0);
    EXPECT_FALSE(queue.holds(0)) << "a new queue plays nothing";

    queue.fill(Items(c.filled));
    EXPECT_EQ(queue.count(), c.count);
    // Five items in a queue of three leave entries 0 to 2 in their order; the last two are
    // dropped.
    for (int i = 0; i < c.count; ++i) {
        ASSERT_TRUE(queue.holds(i)) << i;
        EXPECT_EQ(queue.entry(i), Items(c.filled).at(i)) << i;
    }
    EXPECT_FALSE(queue.holds(-1));
    EXPECT_FALSE(queue.holds(c.count)) << "nothing is played past the count";
    EXPECT_FALSE(queue.holds(queue.capacity())) << "nothing indexes past the end";
}

// The case names become parts of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Capacities, PlayQueueFill,
                         ::testing::Values(FillCase{"PreviewEmpty", 3, 0, 0}, FillCase{"PreviewTwo", 3, 2, 2},
                                           FillCase{"PreviewFull", 3, 3, 3}, FillCase{"PreviewOverfull", 3, 5, 3},
                                           FillCase{"ProgrammeOne", 51, 1, 1}, FillCase{"ProgrammeFull", 51, 51, 51},
                                           FillCase{"ProgrammeOverfull", 51, 53, 51}, FillCase{"NoRoom", 0, 2, 0},
                                           FillCase{"NegativeCapacity", -1, 2, 0}),
                         [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST(PlayQueue, AShorterFillLeavesTheEntriesBehindItsCountUnplayed)
{
    PlayQueue queue(51);
    queue.fill(Items(5, QStringLiteral("old")));
    queue.fill(Items(2, QStringLiteral("new")));
    EXPECT_EQ(queue.count(), 2);
    EXPECT_EQ(queue.entry(0), Items(2, QStringLiteral("new")).at(0));
    EXPECT_EQ(queue.entry(1), Items(2, QStringLiteral("new")).at(1));
    // A new fill writes from entry 0 only: the rest still holds the old list, never played.
    EXPECT_EQ(queue.entry(2), Items(5, QStringLiteral("old")).at(2));
    EXPECT_FALSE(queue.holds(2));
}

TEST(PlayQueue, ClearPlaysNothingAndKeepsTheEntries)
{
    PlayQueue queue(3);
    queue.fill(Items(3));
    // Clearing resets the count only; entry 0 can still be read although holds(0) is false.
    queue.clear();
    EXPECT_EQ(queue.count(), 0);
    EXPECT_EQ(queue.capacity(), 3);
    EXPECT_FALSE(queue.holds(0));
    EXPECT_EQ(queue.entry(0), Items(3).at(0));

    queue.fill(Items(1, QStringLiteral("b")));
    EXPECT_TRUE(queue.holds(0));
    EXPECT_FALSE(queue.holds(1));
}

} // namespace
} // namespace halvista::test
