// Open/close cycles and playing must give back everything they take: pipelines, bus
// messages and descriptors. GStreamer's leak tracer counts the live objects, so this test
// runs in a process of its own with the tracer set before GStreamer starts.
#include "AmbrelLibrary.h"
#include "Pump.h"
#include "TestAudio.h"
#include "TestDevices.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace ambrel::test;

namespace {

AmbrelLibrary& L()
{
    return AmbrelLibrary::Get();
}

std::size_t OpenDescriptors()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

GstTracer* Tracer(const char* name)
{
    GstTracer* found = nullptr;
    GList* tracers = gst_tracing_get_active_tracers();
    for (GList* t = tracers; t && !found; t = t->next) {
        gchar* tracerName = gst_object_get_name(GST_OBJECT(t->data));
        if (g_strcmp0(tracerName, name) == 0)
            found = GST_TRACER(t->data);
        g_free(tracerName);
    }
    g_list_free_full(tracers, gst_object_unref); // the tracers live as long as GStreamer
    return found;
}

// How many pipelines and messages the work left alive, from the leak tracers' records of
// what was made and destroyed meanwhile (no reference to any of them is taken).
struct LiveChange
{
    int pipelines = 0;
    int messages = 0;
};

template <typename Work>
LiveChange Track(Work&& work)
{
    GstTracer* pipelines = Tracer("pipelines");
    GstTracer* messages = Tracer("messages");
    if (!pipelines || !messages) {
        ADD_FAILURE() << "the leak tracers are not active";
        return {};
    }
    for (GstTracer* t : {pipelines, messages})
        g_signal_emit_by_name(t, "activity-start-tracking");
    work();
    auto change = [](GstTracer* t) {
        GstStructure* checkpoint = nullptr;
        g_signal_emit_by_name(t, "activity-get-checkpoint", &checkpoint);
        g_signal_emit_by_name(t, "activity-stop-tracking");
        if (!checkpoint)
            return 0;
        const int created =
            static_cast<int>(gst_value_list_get_size(gst_structure_get_value(checkpoint, "objects-created-list")));
        const int removed =
            static_cast<int>(gst_value_list_get_size(gst_structure_get_value(checkpoint, "objects-removed-list")));
        gst_structure_free(checkpoint);
        return created - removed;
    };
    return {change(pipelines), change(messages)};
}

} // namespace

class Leaks : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("GST_TRACERS", "leaks(name=pipelines,filters=GstPipeline);leaks(name=messages,filters=GstMessage)", 1);
        TestDevices::Install({"Speaker A", "Speaker B"}, 0);
        ASSERT_EQ(L().AE_Init(1), 1);
    }
    static void TearDownTestSuite() { L().AE_Free(); }
};

TEST_F(Leaks, TheTracerSeesThePipelineOfAnOpenFile)
{
    TestAudio::Tone tone;
    L().AE_SetFileName(0, TestAudio::Wav("seen.wav", tone).c_str());
    const auto open = Track([] { ASSERT_EQ(L().AE_Open(0), 0); });
    EXPECT_EQ(open.pipelines, 1) << "without the tracer the other cases prove nothing";
    L().AE_Close(0);
}

TEST_F(Leaks, OpenCloseCyclesGiveBackPipelinesAndDescriptors)
{
    TestAudio::Tone tone;
    L().AE_SetFileName(0, TestAudio::Wav("cycle.wav", tone).c_str());
    // A first cycle makes what is made once per process.
    ASSERT_EQ(L().AE_Open(0), 0);
    L().AE_Close(0);
    const std::size_t fds = OpenDescriptors();
    const auto cycles = Track([] {
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(L().AE_Open(0), 0) << "cycle " << i;
            L().AE_Close(0);
        }
    });
    EXPECT_EQ(OpenDescriptors(), fds);
    EXPECT_EQ(cycles.pipelines, 0);
    EXPECT_EQ(cycles.messages, 0);
}

TEST_F(Leaks, PlayingKeepsNoMessages)
{
    TestAudio::Tone tone;
    tone.frames = 3 * 44100;
    L().AE_SetFileName(0, TestAudio::Wav("play.wav", tone).c_str());
    const auto played = Track([] {
        ASSERT_EQ(L().AE_Open(0), 0);
        L().AE_Play(0);
        // State changes, stream status and the like post messages all along.
        Sleep(1000);
        EXPECT_GT(L().AE_GetVU(0, 0), 0) << "the meter ran";
        L().AE_Close(0);
    });
    EXPECT_EQ(played.pipelines, 0);
    EXPECT_EQ(played.messages, 0);
}
