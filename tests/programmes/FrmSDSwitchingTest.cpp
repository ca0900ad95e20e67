// Manual control's switching: the state image of the choices, and the frames as
// controller-sim receives them.
#include "ControllerSimProcess.h"
#include "ProgramFolder.h"

#include "formats/AppPaths.h"
#include "formats/NameLists.h"
#include "formats/ZoneFiles.h"
#include "programmes/FrmSDSwitching.h"
#include "services/ComPortMap.h"
#include "services/FrameSender.h"
#include "services/SerialControllerPort.h"
#include "services/SharedState.h"
#include "services/StateImage.h"

#include <gtest/gtest.h>

namespace halvista::test {
namespace {

// Checks manual control's choices twice: first as the packed state image, then as the bytes that
// arrive at a simulated controller over a serial port. Zones, terminals, devices and the source
// are set on one FrmSDSwitching object, and switchOnImage() turns them into bytes in which a
// cleared terminal or device bit means on. The simulator fixture builds on the plain one and adds
// a process, a port and hooks on the shared FrameSender. Expected frames are an image behind the
// single byte 0x89, which this helper builds.
std::vector<std::uint8_t> Frame(const StateBytes& image)
{
    std::vector<std::uint8_t> frame{0x89};
    frame.insert(frame.end(), image.begin(), image.end());
    return frame;
}

// Starts from the all-off image and overwrites the listed bytes, so a test names just what
// differs. The source byte is written last and wins over an entry at the same index; 0x07 is what
// a fresh load gives.
StateBytes Image(std::initializer_list<std::pair<int, std::uint8_t>> bytes, std::uint8_t source = 0x07)
{
    StateBytes image = AllOffImage();
    for (const auto& [at, value] : bytes)
        image[std::size_t(at)] = value;
    image[kSourceByteIndex] = source;
    return image;
}

class FrmSDSwitchingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetAppDir(m_folder.path());
        Module1().setStartValues();
        StateImage() = AllOffImage();
        ASSERT_TRUE(ZoneFiles::save({QStringLiteral("教学楼"), QStringLiteral("操场"), QStringLiteral("空")},
                                    {QStringLiteral(",0,5,17,"), QStringLiteral(",1,7,"), QStringLiteral(",")}));
        ASSERT_TRUE(NameLists::write(NameLists::insertDeviceNamesPath(),
                                     {QStringLiteral("收音机"), QStringLiteral("录音机,二号"), QStringLiteral("CD")}));
        // m_switching was built with the fixture, before the lists existed on disk, so it has to
        // load here, after both writes.
        m_switching.load();
    }

    ProgramFolder m_folder;
    FrmSDSwitching m_switching{FrameSender::instance()};
};

TEST_F(FrmSDSwitchingTest, ChoicesPackIntoTheStateImage)
{
    EXPECT_EQ(m_switching.zoneNames(), (QStringList{"教学楼", "操场", "空"}));
    EXPECT_EQ(m_switching.sourceNames(), (QStringList{"收音机", "录音机,二号", "CD"})) << "names read whole";
    EXPECT_EQ(m_switching.terminalNames().size(), 256);
    EXPECT_EQ(m_switching.deviceNames().size(), 16);
    EXPECT_EQ(m_switching.switchOnImage(), Image({})) << "as loaded: main power on, no external source";

    // A zone selects its members by whole number: not 1 or 7 for ",0,5,17,".
    m_switching.setZone(0, true);
    // A terminal's byte is its number divided by 8 and its bit the remainder, cleared for on: 0
    // and 5 turn 0xFF into 0xDE, and 17 is bit 1 of byte 2, giving 0xFD.
    EXPECT_EQ(m_switching.switchOnImage(), Image({{0, 0xDE}, {2, 0xFD}}));
    EXPECT_FALSE(m_switching.terminal(1));
    EXPECT_FALSE(m_switching.terminal(7));

    m_switching.selectAllTerminals(true);
    m_switching.setDevice(0, true);
    m_switching.setDevice(5, true);
    StateBytes all = Image({{32, 0xDE}});
    // 256 terminals fill bytes 0 to 31, so the devices start at byte 32, where 0 and 5 give 0xDE
    // again.
    std::fill(all.begin(), all.begin() + 32, 0x00);
    EXPECT_EQ(m_switching.switchOnImage(), all);

    // Clearing a zone clears its members although "全选" stays set; zone 0 stays chosen.
    m_switching.setZone(1, false);
    EXPECT_FALSE(m_switching.terminal(7));
    EXPECT_EQ(m_switching.switchOnImage()[0], 0x82); // terminals 1 and 7 off

    m_switching.setInsertMode(true);
    EXPECT_EQ(m_switching.switchOnImage()[kSourceByteIndex], 0xF7);
    m_switching.setInsertMode(false);
    m_switching.setSource(2);
    // One of bits 0 to 2 goes low for the chosen source, and bit 3 goes high when main power is
    // off: source 2 gives 0x03, and source 0 without main power gives 0x0E. Insert mode above set
    // the upper four bits, 0xF7.
    EXPECT_EQ(m_switching.switchOnImage()[kSourceByteIndex], 0x03);
    m_switching.setMainPower(false);
    m_switching.setSource(0);
    EXPECT_EQ(m_switching.switchOnImage()[kSourceByteIndex], 0x0E);

    EXPECT_EQ(FrmSDSwitching::terminalLabel(0), QStringLiteral("第1号分机"));

    m_switching.load();
    EXPECT_EQ(m_switching.switchOnImage(), Image({})) << "each loading starts from nothing chosen";
}

class FrmSDSimTest : public FrmSDSwitchingTest
{
protected:
    void start(const QStringList& simArgs = {})
    {
        m_sim = std::make_unique<ControllerSimProcess>(m_folder.path(), 1, simArgs);
        ASSERT_TRUE(m_sim->start());
        m_port = std::make_unique<SerialControllerPort>(ComPortMap::load(m_folder.path()));
        ASSERT_EQ(m_port->open(1), 0);
        FrameSender& sender = FrameSender::instance();
        sender.setPort(m_port.get());
        sender.setLinkOn(true);
        sender.setStatusPollHook([this] { ++m_polls; });
        sender.setFailureHook([this](FrameOutcome outcome) { m_failures.push_back(outcome); });
    }
    void TearDown() override
    {
        // The sender outlives the fixture, while the port and the hooks' captured this do not, so
        // they are detached before the members are destroyed.
        FrameSender& sender = FrameSender::instance();
        sender.setPort(nullptr);
        sender.setLinkOn(false);
        sender.setStatusPollHook({});
        sender.setFailureHook({});
    }

    // Waits for the simulator's log to hold the wanted number of frames and then returns the ones
    // logged by then, possibly more, so callers still check the exact count.
    std::vector<controllersim::SimLogEntry> frames(std::size_t atLeast)
    {
        EXPECT_TRUE(m_sim->waitForLog(
            [atLeast](const auto& log) { return controllersim::EntriesOf(log, "frame").size() >= atLeast; }));
        return controllersim::EntriesOf(m_sim->log(), "frame");
    }

    std::unique_ptr<ControllerSimProcess> m_sim;
    std::unique_ptr<SerialControllerPort> m_port;
    int m_polls = 0;
    std::vector<FrameOutcome> m_failures;
};

TEST_F(FrmSDSimTest, FramesReachTheControllerByteForByte)
{
    start();
    std::vector<StateBytes> sent;
    auto on = [&] {
        // Taken before the command, so the comparison below checks that switchOn() leaves exactly
        // this image in the shared state.
        sent.push_back(m_switching.switchOnImage());
        EXPECT_EQ(m_switching.switchOn().outcome, FrameOutcome::Acknowledged);
        EXPECT_EQ(StateImage(), sent.back());
    };
    on(); // nothing chosen
    m_switching.selectAllTerminals(true);
    m_switching.setDevice(0, true);
    m_switching.setDevice(5, true);
    on();
    m_switching.selectAllTerminals(false);
    m_switching.setZone(0, true);
    on();
    m_switching.setInsertMode(true);
    on();
    EXPECT_EQ(m_switching.switchOff().outcome, FrameOutcome::Acknowledged);
    EXPECT_EQ(StateImage(), AllOffImage()) << "a repeat after a failure reply sends all off";
    sent.push_back(AllOffImage());
    on(); // the same choices again: the same frame as before the switch-off

    const auto received = frames(6);
    ASSERT_EQ(received.size(), 6u);
    for (std::size_t i = 0; i < received.size(); ++i)
        EXPECT_EQ(received[i].bytes, Frame(sent[i])) << "frame " << i;
    // Entries 3 and 5 are the insert-mode frames on either side of the switch-off, entry 4.
    EXPECT_EQ(received[5].bytes, received[3].bytes);
    EXPECT_EQ(m_polls, 6) << "the status poll follows every command";
    EXPECT_TRUE(m_failures.empty());
}

TEST_F(FrmSDSimTest, AnUnansweredFrameIsSentTenTimesAndReported)
{
    start({QStringLiteral("--script"), QStringLiteral("frame@1-10=silent")});
    const FrameReport report = m_switching.switchOff();
    EXPECT_EQ(report.outcome, FrameOutcome::Unacknowledged);
    EXPECT_EQ(report.sends, 10);
    // Ten sends count as one command: one failure report and one status poll.
    EXPECT_EQ(m_failures, std::vector<FrameOutcome>{FrameOutcome::Unacknowledged});
    EXPECT_EQ(m_polls, 1);
    EXPECT_EQ(frames(10).size(), 10u);
}

} // namespace
} // namespace halvista::test
