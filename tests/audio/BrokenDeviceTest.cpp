// A device whose sink cannot be made: the open fails with the chain's code, builds no
// output after it, and leaves the player closed.
#include "Pump.h"
#include "TestAudio.h"
#include "TestDevices.h"
#include "player/TDSPlayer.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

using namespace ambrel;
using namespace ambrel::test;

namespace {

// Lines: (1) default (Speaker A), (2) Speaker A, (3) Broken B, (4) Speaker C.
void InstallDevices()
{
    TestDevices::Install({"Speaker A", "Broken B", "Speaker C"}, 0);
}

std::string Tone()
{
    static const std::string path = [] {
        TestAudio::Tone tone;
        tone.frames = 3 * 44100;
        return TestAudio::Wav("broken.wav", tone);
    }();
    return path;
}

struct Case
{
    int32_t index;
    uint32_t set;
    int32_t result;
};

void ExpectOpens(const Case& c)
{
    TDSPlayer p;
    p.SetFileName(Tone());
    p.SetDeviceIndex(c.index);
    p.SetDeviceSet(c.set);
    TestDevices::ResetAll();
    EXPECT_EQ(p.Open(), c.result) << c.index << "/" << c.set;
    EXPECT_EQ(p.Status(), c.result == 0 ? sOpened : sUnOpend);
    EXPECT_EQ(p.FileDuration(), c.result == 0 ? 3000u : 0u);
    p.Play();
    Sleep(150);
    if (c.result < 0) {
        EXPECT_EQ(p.Status(), sUnOpend) << "a failed open plays nothing";
        EXPECT_EQ(TestDevices::Capture("Speaker A").Frames(), 0u);
        EXPECT_EQ(TestDevices::Capture("Speaker C").Frames(), 0u);
    }
}

} // namespace

// Runs first: the tee is still there.
TEST(BrokenDevice, ThroughTheTeeTheFirstFailingOutputEndsTheBuild)
{
    InstallDevices();
    const Case cases[] = {
        {1, (1u << 1) | (1u << 2) | (1u << 3), -5}, // Speaker C comes after the broken one
        {2, 0, -5},
        {1, (1u << 1) | (1u << 3), 0},
    };
    for (const auto& c : cases)
        ExpectOpens(c);

    // The device after the broken one gets no sink at all.
    TDSPlayer p;
    p.SetFileName(Tone());
    p.SetDeviceSet((1u << 1) | (1u << 2) | (1u << 3));
    ASSERT_EQ(p.Open(), -5);
    ASSERT_NE(p.Slot(0).Graph, nullptr);
    GstElement* last = gst_bin_get_by_name(GST_BIN(p.Slot(0).Graph), "(4) Speaker C");
    EXPECT_EQ(last, nullptr);
    if (last)
        gst_object_unref(last);
    GstElement* first = gst_bin_get_by_name(GST_BIN(p.Slot(0).Graph), "(2) Speaker A");
    EXPECT_NE(first, nullptr);
    if (first)
        gst_object_unref(first);
}

TEST(BrokenDevice, WithoutTheTeeTheSingleOutputFailsWithItsOwnCode)
{
    InstallDevices();
    gst_object_unref(gst_object_ref_sink(gst_element_factory_make("queue", nullptr)));
    GstPluginFeature* tee = gst_registry_lookup_feature(gst_registry_get(), "tee");
    ASSERT_NE(tee, nullptr);
    gst_registry_remove_feature(gst_registry_get(), tee);
    gst_object_unref(tee);
    const Case cases[] = {
        {2, 0, -6},
        {2, 1u << 1, -6}, // the set is not used without the tee
        {1, 1u << 2, 0},
    };
    for (const auto& c : cases)
        ExpectOpens(c);
}

// Runs last, after the tee is gone: elements of the chain and then the source go missing.
TEST(BrokenDevice, MissingElementsOfTheChainAndTheSource)
{
    InstallDevices();
    struct Removal
    {
        const char* warmUp; // an element of the same plugin, loaded first so it cannot come back
        const char* feature;
        int32_t result;
    };
    const Removal removals[] = {
        {"audiopanorama", "audiopanorama", -5}, // without the tee, a broken chain reads -5
        {"decodebin", "decodebin", -1},
    };
    for (const auto& r : removals) {
        gst_object_unref(gst_object_ref_sink(gst_element_factory_make(r.warmUp, nullptr)));
        GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), r.feature);
        ASSERT_NE(f, nullptr) << r.feature;
        gst_registry_remove_feature(gst_registry_get(), f);
        gst_object_unref(f);
        ExpectOpens({1, 0, r.result});
    }
}
