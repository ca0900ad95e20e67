// Without a tee element the pipeline goes straight to the single device, whatever the set.
#include "Pump.h"
#include "TestAudio.h"
#include "TestDevices.h"
#include "player/TDSPlayer.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

using namespace ambrel;
using namespace ambrel::test;

TEST(NoTee, PlaysOnTheSingleDeviceOnly)
{
    TestDevices::Install({"Speaker A", "Speaker B"}, 1);
    // Load the tee's plugin first, or loading it later would register the tee again.
    gst_object_unref(gst_object_ref_sink(gst_element_factory_make("queue", nullptr)));
    GstPluginFeature* tee = gst_registry_lookup_feature(gst_registry_get(), "tee");
    ASSERT_NE(tee, nullptr);
    gst_registry_remove_feature(gst_registry_get(), tee);
    gst_object_unref(tee);
    ASSERT_EQ(gst_element_factory_make("tee", nullptr), nullptr);

    TDSPlayer p;
    TestAudio::Tone tone;
    tone.frames = 5 * 44100;
    p.SetFileName(TestAudio::Wav("no-tee.wav", tone));
    p.SetDeviceIndex(2);
    p.SetDeviceSet((1u << 1) | (1u << 2));
    ASSERT_EQ(p.Open(), 0);
    EXPECT_EQ(p.Slot(0).TeeFilter, nullptr);
    EXPECT_EQ(p.FileDuration(), 5000u);
    TestDevices::ResetAll();
    p.Play();
    Sleep(300);
    EXPECT_EQ(TestDevices::Capture("Speaker A").Frames(), 0u);
    EXPECT_GT(TestDevices::Capture("Speaker B").Frames(), 6000u);
    EXPECT_GT(p.GetVULevel(0), 0) << "the meter is still in the chain";
}
