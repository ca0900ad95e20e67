/*
 * Looks up GStreamer element factories to learn which audio formats cannot be decoded, and prints
 * one warning that names them. ReportOnce calls MissingFormats, which goes through a fixed table
 * of formats and the element chains that can play each.
 */
#include "player/DecoderCheck.h"

#include <gst/gst.h>

namespace ambrel {

namespace {

struct FormatNeed
{
    const char* format;
    // Any one of these alternatives, each a comma-separated list of elements all needed.
    std::vector<std::vector<const char*>> choices;
};

bool Present(const char* element)
{
    GstElementFactory* f = gst_element_factory_find(element);
    if (!f)
        return false;
    // The lookup returns a reference, which has to be given back.
    gst_object_unref(f);
    return true;
}

bool g_reported = false;

} // namespace

std::vector<std::string> DecoderCheck::MissingFormats()
{
    static const std::vector<FormatNeed> needs = {
        {"MP3", {{"mpegaudioparse", "mpg123audiodec"}, {"mpegaudioparse", "avdec_mp3"}}},
        {"WAV", {{"wavparse"}}},
        {"WMA", {{"asfdemux", "avdec_wmav2"}}},
        {"APE", {{"avdemux_ape", "avdec_ape"}}},
        {"OGG", {{"oggdemux", "vorbisdec"}}},
        {"FLAC", {{"flacparse", "flacdec"}}},
    };
    std::vector<std::string> missing;
    // Without GStreamer nothing can be looked up, so an empty result can also mean that the check
    // did not run.
    if (!gst_is_initialized())
        return missing;
    for (const auto& need : needs) {
        bool ok = false;
        // A chain needs all its elements, a format just one chain: MP3 passes with mpegaudioparse
        // and either decoder, but not without mpegaudioparse.
        for (const auto& choice : need.choices) {
            bool all = true;
            for (const char* e : choice)
                all = all && Present(e);
            ok = ok || all;
        }
        if (!ok)
            missing.emplace_back(need.format);
    }
    return missing;
}

void DecoderCheck::ReportOnce()
{
    if (g_reported)
        return;
    // Set before the check, so a call made before GStreamer starts uses up the only report.
    g_reported = true;
    const auto missing = MissingFormats();
    if (missing.empty())
        return;
    std::string list;
    for (const auto& m : missing)
        list += (list.empty() ? "" : ", ") + m;
    g_printerr("ambrel: no decoder installed for %s; files of these formats will not play\n", list.c_str());
}

} // namespace ambrel
