// The library says which formats have no decoder installed.
#include "player/DecoderCheck.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

using ambrel::DecoderCheck;

TEST(DecoderCheck, NamesTheFormatsWhoseDecoderIsMissing)
{
    gst_init(nullptr, nullptr);
    // The test machine has the plugin packages that the install script names.
    EXPECT_EQ(DecoderCheck::MissingFormats(), std::vector<std::string>{});

    // Load the FLAC plugin first so that it cannot register its decoder again, then drop it.
    gst_object_unref(gst_object_ref_sink(gst_element_factory_make("flacdec", nullptr)));
    GstPluginFeature* flac = gst_registry_lookup_feature(gst_registry_get(), "flacdec");
    ASSERT_NE(flac, nullptr);
    gst_registry_remove_feature(gst_registry_get(), flac);
    gst_object_unref(flac);
    EXPECT_EQ(DecoderCheck::MissingFormats(), std::vector<std::string>{"FLAC"});
}
