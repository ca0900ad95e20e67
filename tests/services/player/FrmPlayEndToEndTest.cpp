// The player window on the real audio library: a general programme of two files and an
// insert, handed out by a stand-in playlist driver, plays on a capture device in order while
// controller-sim sees the insert switched on and off.
#include "ControllerSimProcess.h"
#include "ProgramFolder.h"
#include "TestAudio.h"
#include "TestDevices.h"
#include "UnloadNow.h"
#include "WaitFor.h"

#include "formats/AppPaths.h"
#include "services/AmbrelBinding.h"
#include "services/ConsolePorts.h"
#include "services/FrameSender.h"
#include "services/SerialControllerPort.h"
#include "services/SharedState.h"
#include "services/StateImage.h"
#include "services/WindowRegistry.h"
#include "services/player/FrmPlay.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <array>

namespace halvista::test {

// Hands out the playlist as the main window's driver does: one entry per tick, its timer
// off until the player window switches it on again.
class PlaylistDriverDouble : public QWidget
{
public:
    struct Tick
    {
        int index;
        std::uint64_t framesHeard;
    };

    PlaylistDriverDouble()
    {
        TimerPlay = new QTimer(this);
        TimerPlay->setInterval(500);
        connect(TimerPlay, &QTimer::timeout, this, [this] {
            TimerPlay->stop();
            SharedState& s = Module1();
            ticks.push_back({s.SchedIndex, ::ambrel::test::TestDevices::Capture("E2E Card").Frames()});
            if (s.SchedIndex < static_cast<int>(entries.size())) {
                s.PlayFrom = 0;
                Form<FrmPlay>().logic().ToPlay(entries[static_cast<std::size_t>(s.SchedIndex)]);
            } else {
                s.PlayFrom = 1;
                done = true;
            }
        });
    }
    QTimer* TimerPlay = nullptr;
    static inline std::vector<PlayItem> entries;
    static inline std::vector<Tick> ticks;
    static inline bool done = false;
};

namespace {

TEST(FrmPlayEndToEnd, GeneralProgrammeWithAnInsertPlaysInOrderAndHandsBack)
{
    using ::ambrel::test::TestAudio;
    using ::ambrel::test::TestDevices;
    TestDevices::Install({"E2E Card"}, 0);
    TestAudio::Tone tone;
    tone.frames = 44100 * 16 / 10; // 1.6 s, counted as 2 whole seconds
    const QString first = QString::fromStdString(TestAudio::Wav("first.wav", tone));
    tone.frequency = 880;
    const QString second = QString::fromStdString(TestAudio::Wav("second.wav", tone));

    ProgramFolder folder;
    ASSERT_FALSE(folder.copyProgram(HALVISTA_AMBREL).isEmpty());
    folder.writeFile("data/whichone.txt", "1\r\n"); // the card, after the system's default
    AmbrelBinding::instance().unload();
    SetAppDir(folder.path());
    Module1().setStartValues();
    Module1().SchedIndex = 0;
    StateImage() = AllOffImage();

    ControllerSimProcess sim(folder.path());
    ASSERT_TRUE(sim.start());
    SerialControllerPort port(ComPortMap::load(folder.path()));
    ASSERT_EQ(port.open(1), 0);
    FrameSender::instance().setPort(&port);
    FrameSender::instance().setLinkOn(true);

    PlaylistDriverDouble::entries = {
        PlayItem::fromItem({first, "A", "1", "0", "100"}),
        PlayItem::fromInsert({"课间操", "011", "0", "2"}),
        PlayItem::fromItem({second, "A", "1", "0", "100"}),
    };
    Ports().playerZero.enrol(PlayerZero::kScheduled, nullptr, [] { Form<PlaylistDriverDouble>().TimerPlay->start(); });
    Show<FrmPlay>();
    Form<PlaylistDriverDouble>().TimerPlay->start();

    EXPECT_TRUE(WaitFor([] { return PlaylistDriverDouble::done; }, 30000));
    const auto ticks = PlaylistDriverDouble::ticks;
    ASSERT_EQ(ticks.size(), 4u) << "one hand-back after each item, then the list's end";
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ticks[static_cast<std::size_t>(k)].index, k);
    EXPECT_EQ(Module1().PlayFrom, 1);

    // A second of sound at least while each file played; next to none during the insert.
    const std::uint64_t aSecond = 44100;
    EXPECT_GT(ticks[1].framesHeard - ticks[0].framesHeard, aSecond);
    EXPECT_LT(ticks[2].framesHeard - ticks[1].framesHeard, aSecond / 3);
    EXPECT_GT(ticks[3].framesHeard - ticks[2].framesHeard, aSecond);

    ASSERT_TRUE(sim.waitForLog([](const auto& log) { return controllersim::EntriesOf(log, "frame").size() >= 2; }));
    const auto frames = controllersim::EntriesOf(sim.log(), "frame");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].bytes.at(33), 0xDF) << "external device 5 on";
    EXPECT_EQ(frames[1].bytes.at(33), 0xFF) << "and off again";
    EXPECT_EQ(frames[0].bytes.at(35), 0xF7);
    const double insertMs = frames[1].monoMs - frames[0].monoMs;
    EXPECT_GT(insertMs, 1400);
    EXPECT_LT(insertMs, 4000);

    UnloadNow<FrmPlay, PlaylistDriverDouble>();
    Ports().playerZero.withdraw(PlayerZero::kScheduled);
    FrameSender::instance().setPort(nullptr);
    FrameSender::instance().setLinkOn(false);
    AmbrelBinding::instance().unload();
}

} // namespace
} // namespace halvista::test
