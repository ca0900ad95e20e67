// The player object itself, for what the exports cannot reach: device checks against a
// choice the exports would refuse, several slots, and volume writes during a fade.
#include "Pump.h"
#include "TestAudio.h"
#include "TestDevices.h"
#include "player/TDSPlayer.h"

#include <gst/gst.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace ambrel;
using namespace ambrel::test;

namespace {

std::string Tone(const char* name, double amplitude = 0.5)
{
    TestAudio::Tone tone;
    tone.frames = 10 * 44100;
    tone.amplitude = amplitude;
    return TestAudio::Wav(name, tone);
}

double MeasureDb(CaptureRecord& record, int ms = 250)
{
    record.Reset();
    Sleep(ms);
    return record.RmsDb(0);
}

constexpr int kSettleMs = 250;

} // namespace

class Player : public testing::Test
{
protected:
    // Lines: (1) default, which is Speaker B, (2) Speaker A, (3) Speaker B.
    static void SetUpTestSuite() { TestDevices::Install({"Speaker A", "Speaker B"}, 1); }
};

TEST_F(Player, DeviceChoiceIsCheckedAtOpen)
{
    TDSPlayer p;
    p.SetFileName(Tone("check.wav"));
    struct Case
    {
        int32_t index;
        uint32_t set;
        int32_t result;
        int32_t indexAfter;
        uint32_t setAfter;
    };
    const Case cases[] = {
        {3, 0, -102, 3, 0}, // past the list
        {-1, 0, -102, -1, 0},
        {5, 1u << 1, 0, 0, 1u << 1}, // a valid set puts a stray index back to 0
        {2, 1u << 1, 0, 2, 1u << 1},
        {1, 0xFFF8u, -102, 1, 0},      // devices 3..15 are dropped, nothing is left
        {1, 0x10006u, 0, 1, 0x10006u}, // numbers above 15 are not looked at
    };
    for (const auto& c : cases) {
        p.Close();
        p.SetDeviceIndex(c.index);
        p.SetDeviceSet(c.set);
        EXPECT_EQ(p.Open(), c.result) << c.index << "/" << c.set;
        EXPECT_EQ(p.DeviceIndex(), c.indexAfter) << c.index << "/" << c.set;
        EXPECT_EQ(p.DeviceSet(), c.setAfter) << c.index << "/" << c.set;
        EXPECT_EQ(p.Status(), c.result == 0 ? sOpened : sUnOpend);
    }
}

TEST_F(Player, EachChosenDeviceGetsASinkNamedAfterItsLine)
{
    TDSPlayer p;
    p.SetFileName(Tone("names.wav"));
    p.SetDeviceSet((1u << 0) | (1u << 2));
    ASSERT_EQ(p.Open(), 0);
    GstBin* graph = GST_BIN(p.Slot(0).Graph);
    for (const auto& [line, present] :
         {std::pair{"(1) 系统默认输出", true}, {"(2) Speaker A", false}, {"(3) Speaker B", true}}) {
        GstElement* sink = gst_bin_get_by_name(graph, line);
        EXPECT_EQ(sink != nullptr, present) << line;
        if (sink)
            gst_object_unref(sink);
    }
    EXPECT_NE(p.Slot(0).TeeFilter, nullptr);
    EXPECT_NE(p.Slot(0).MeterFilter, nullptr);
}

TEST_F(Player, PropertiesKeepWhatTheyAreGiven)
{
    TDSPlayer p;
    EXPECT_EQ(p.Volume(), 100);
    EXPECT_EQ(p.Pan(), 2);
    p.SetPan(7);
    EXPECT_EQ(p.Pan(), 7);
    for (const auto& [given, kept] : {std::pair{150, 100}, {-5, 0}, {40, 40}}) {
        p.SetVolume(given);
        EXPECT_EQ(p.Volume(), kept);
    }
    // Nothing open: position and length read 0; seeking and playing do nothing.
    p.SetPosition(4294967295u);
    p.Play();
    EXPECT_EQ(p.Position(), 0u);
    EXPECT_EQ(p.FileDuration(), 0u);
    EXPECT_EQ(p.Status(), sUnOpend);
}

TEST_F(Player, VolumeWrittenDuringAFadeWaitsForItsEnd)
{
    TDSPlayer p;
    p.SetDeviceIndex(1);
    p.SetFileName(Tone("fade.wav"));
    ASSERT_EQ(p.Open(), 0);
    p.Play();
    auto& a = TestDevices::Capture("Speaker A");
    Sleep(kSettleMs);
    const double full = MeasureDb(a);
    p.StartFade(100, 100, 90, FadeEnd::None); // one step every 10 ms
    Pump(40);
    ASSERT_TRUE(p.Fading());
    p.SetVolume(40);
    EXPECT_EQ(p.Volume(), 40);
    Sleep(kSettleMs);
    // Still near the fade's level (90 at its lowest), not volume 40's -8.9 dB.
    EXPECT_GT(MeasureDb(a), full - 1.5);
    ASSERT_TRUE(WaitUntil([&] { return !p.Fading(); }, 1000));
    EXPECT_EQ(p.Volume(), 40);
    Sleep(kSettleMs);
    EXPECT_NEAR(MeasureDb(a), full - 1.14, 0.3) << "the fade's end level (90) stays";
}

TEST_F(Player, NothingPilesUpOnThePipelinesBus)
{
    TDSPlayer p;
    p.SetDeviceIndex(1);
    p.SetFileName(Tone("bus.wav"));
    ASSERT_EQ(p.Open(), 0);
    p.Play();
    Sleep(400); // eight level readings and the state changes
    EXPECT_GT(p.GetVULevel(0), 0);
    GstBus* bus = gst_element_get_bus(p.Slot(0).Graph);
    EXPECT_FALSE(gst_bus_have_pending(bus));
    gst_object_unref(bus);
}

TEST_F(Player, TwoSlotsKeepTheEarlierGraphAlive)
{
    TDSPlayer p(2);
    p.SetDeviceIndex(1);
    const std::string first = Tone("slot-first.wav", 0.5);
    const std::string second = Tone("slot-second.wav", 0.05);
    p.SetFileName(first);
    ASSERT_EQ(p.Open(), 0);
    EXPECT_EQ(p.CurrentSlot(), 1);
    p.Play();
    p.SetFileName(second);
    ASSERT_EQ(p.Open(), 0);
    EXPECT_EQ(p.CurrentSlot(), 0);
    EXPECT_NE(p.Slot(1).Graph, nullptr);
    // Stop acts on the new file only: the first one still reaches the device at its level.
    p.Stop();
    auto& a = TestDevices::Capture("Speaker A");
    Sleep(kSettleMs);
    EXPECT_NEAR(MeasureDb(a), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.3);
}
