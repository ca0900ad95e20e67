// The queue drivers of the preview and of manual control, on fakes of the player window.
#include "FakePlayerPort.h"
#include "FakeTimers.h"

#include "formats/AppPaths.h"
#include "programmes/FrmSDQueue.h"
#include "programmes/FrmcyPreview.h"
#include "services/ConsolePorts.h"

#include "programmes/PlayQueueDriver.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

QList<PlayItem> Items(int n)
{
    QList<PlayItem> items;
    for (int i = 0; i < n; ++i)
        items.append(PlayItem::fromItem({QStringLiteral("/m/%1.wav").arg(i), "A", "1", "3", "100"}));
    return items;
}

class PlayQueueDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared.setStartValues();
        shared.PlainRow = 4;
    }

    // What the player window does at the end of an item that PlayFrom hands to `driver`.
    void handBack(std::int16_t playFrom)
    {
        if (shared.PlayFrom == playFrom) {
            ++shared.QueueIndex;
            timer.start();
        }
    }

    // Ticks while the timer is on, handing back after each entry; the entries played.
    int runToEnd(PlayQueueDriver& driver, int maxTicks = 200)
    {
        int played = 0;
        for (int i = 0; i < maxTicks && timer.isActive(); ++i) {
            const int before = player.played.size();
            driver.tick();
            EXPECT_FALSE(timer.isActive()) << "the tick switches its timer off";
            if (player.played.size() > before) {
                ++played;
                EXPECT_EQ(shared.PlayFrom, driver.playFrom());
                handBack(driver.playFrom());
            }
        }
        return played;
    }

    SharedState shared;
    FakePlayerPort player;
    TestClock clock;
    FakeTimer timer{clock};
};

TEST_F(PlayQueueDriverTest, PlaysEveryEntryInOrderThenGivesThePlayerBack)
{
    for (const int n : {0, 1, 2, 21, 51}) {
        SCOPED_TRACE(n);
        player.played.clear();
        PlayQueue queue(51);
        queue.fill(Items(n));
        PlayQueueDriver driver(queue, shared, player, timer, PlayQueueDriver::kManual);
        shared.PlainRow = 4;
        driver.start();
        EXPECT_EQ(shared.QueueIndex, 0);
        EXPECT_EQ(runToEnd(driver), n);
        EXPECT_EQ(player.played, Items(n));
        EXPECT_EQ(shared.PlayFrom, 1);
        EXPECT_EQ(shared.PlainRow, -1) << "the manual queue's end lets the power-off go on";
        EXPECT_FALSE(timer.isActive());
    }
}

TEST_F(PlayQueueDriverTest, APreviewPlaysWhatItsQueueHoldsAndLeavesThePlainRow)
{
    PlayQueue queue(3);
    queue.fill(Items(5));
    PlayQueueDriver driver(queue, shared, player, timer, PlayQueueDriver::kPreview);
    driver.start();
    EXPECT_EQ(runToEnd(driver), 3);
    EXPECT_EQ(shared.PlayFrom, 1);
    EXPECT_EQ(shared.PlainRow, 4);

    // A shorter fill: the entries behind its count are never played.
    queue.fill(Items(1));
    player.played.clear();
    driver.start();
    EXPECT_EQ(runToEnd(driver), 1);
}

TEST_F(PlayQueueDriverTest, EachTickTakesTheHandBackAgainAndHaltStopsTheNextEntry)
{
    PlayQueue queue(51);
    queue.fill(Items(3));
    PlayQueueDriver driver(queue, shared, player, timer, PlayQueueDriver::kManual);
    driver.start();
    driver.tick();
    // Someone else played on player 0 in between; the operator's own play then ends and
    // hands back here through an index a preview had reset.
    shared.PlayFrom = 1;
    shared.QueueIndex = 1;
    timer.start();
    driver.tick();
    EXPECT_EQ(shared.PlayFrom, 3);
    EXPECT_EQ(player.played.size(), 2);

    handBack(3);
    driver.halt();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(shared.PlayFrom, 1);
    handBack(3); // an item that still ends hands back to nobody
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(player.played.size(), 2);
}

TEST_F(PlayQueueDriverTest, AbandonedWhenPlayerZeroIsTaken)
{
    PlayQueue queue(51);
    queue.fill(Items(3));
    PlayQueueDriver manual(queue, shared, player, timer, PlayQueueDriver::kManual);
    EXPECT_FALSE(manual.running());
    manual.start();
    EXPECT_TRUE(manual.running()) << "the first entry is due";
    manual.tick();
    EXPECT_TRUE(manual.running()) << "its entry plays";
    manual.abandon();
    EXPECT_FALSE(manual.running());
    EXPECT_EQ(shared.PlayFrom, 1);
    EXPECT_EQ(shared.PlainRow, -1);
}

TEST_F(PlayQueueDriverTest, PreviewStartsStopsAndSilences)
{
    FrmcyPreview preview(shared, player, timer, Ports().playerZero);
    preview.start(nullptr);
    EXPECT_EQ(player.calls, QStringList{"showFrmPlay"});
    EXPECT_FALSE(timer.isActive()) << "nothing plays without a programme";

    CommonProgramme programme;
    programme.playOrder = PlayOrder::SecondaryFirst;
    programme.mainItem = {"/m/main.wav", "A", "0", "20", "90"};
    programme.secondaryItem = {"/m/second.wav", "M", "1", "7", "60"};
    preview.start(&programme);
    EXPECT_EQ(preview.PreviewCount(), 2);
    EXPECT_TRUE(timer.isActive());
    preview.Timer2_Timer();
    EXPECT_EQ(player.played, (QList<PlayItem>{{"/m/second.wav", PlayMode::LoadOnly, WholeTrack::Whole, 7, 60}}));
    EXPECT_EQ(shared.PlayFrom, 2);

    player.calls.clear();
    preview.stop();
    EXPECT_EQ(player.calls, (QStringList{"hideFrmPlay", "stopPlayer0"}));
    EXPECT_EQ(shared.PlayFrom, 1);
    EXPECT_EQ(shared.QueueIndex, 0) << "the queue and its index stay as they are";

    // Showing another programme while the next entry waits: it never starts.
    preview.start(&programme);
    preview.Timer2_Timer();
    handBack(2);
    player.calls.clear();
    preview.silence();
    EXPECT_EQ(player.calls, (QStringList{"stopPlayer0", "hideFrmPlay"}));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(shared.PlayFrom, 1);

    // A manual queue that owns the player is not this preview's to end.
    shared.PlayFrom = 3;
    preview.silence();
    EXPECT_EQ(shared.PlayFrom, 3);
}

TEST_F(PlayQueueDriverTest, APreviewTakesPlayerZeroFromTheManualQueueAndBack)
{
    FakePlayerPort manualPlayer;
    FakeTimer manualTimer{clock};
    FrmSDQueue manual(shared, manualPlayer, manualTimer, Ports().playerZero);
    FrmcyPreview preview(shared, player, timer, Ports().playerZero);
    PlayerZero& zero = Ports().playerZero;
    zero.enrol(PlayQueueDriver::kManual, &manual, {});
    zero.enrol(PlayQueueDriver::kPreview, &preview, {});

    // A general programme that does not exist: an empty queue whose first tick is due.
    QTemporaryDir folder;
    SetAppDir(folder.path());
    ASSERT_TRUE(manual.start(FrmSDQueue::Kind::General, QStringLiteral("没有")));
    EXPECT_TRUE(manual.holdsPlayerZero()) << "its first tick is due";

    CommonProgramme programme;
    programme.mainItem = {"/m/main.wav", "A", "1", "5", "90"};
    preview.start(&programme);
    EXPECT_FALSE(manualTimer.isActive()) << "the manual queue ended instead of hanging";
    EXPECT_EQ(shared.PlainRow, -1);
    EXPECT_TRUE(manualPlayer.calls.contains(QStringLiteral("stopFollower")));
    EXPECT_TRUE(manualPlayer.calls.contains(QStringLiteral("endInsert")));
    EXPECT_TRUE(preview.holdsPlayerZero());

    preview.Timer2_Timer();
    EXPECT_EQ(shared.PlayFrom, 2);
    ASSERT_TRUE(manual.start(FrmSDQueue::Kind::General, QStringLiteral("没有")));
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(preview.holdsPlayerZero()) << "the manual queue took it from the preview";
    Ports().reset();
}

} // namespace
} // namespace halvista::test
