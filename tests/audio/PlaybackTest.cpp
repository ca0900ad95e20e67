// What reaches the devices: each capture device records the frames and level that arrive
// at it in real time, so routing, volume, balance, position, seeking and fades are measured.
#include "AmbrelLibrary.h"
#include "Pump.h"
#include "TestAudio.h"
#include "TestDevices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace ambrel::test;

namespace {

AmbrelLibrary& L()
{
    return AmbrelLibrary::Get();
}

CaptureRecord& A()
{
    return TestDevices::Capture("Speaker A");
}

CaptureRecord& B()
{
    return TestDevices::Capture("Speaker B");
}

enum Status {
    sUnOpend,
    sOpened,
    sPlaying,
    sPaused,
    sStopped,
    sEnded
};

const std::string& LongTone()
{
    static const std::string path = [] {
        TestAudio::Tone tone;
        tone.frames = 20 * 44100;
        tone.amplitude = 0.5;
        return TestAudio::Wav("long.wav", tone);
    }();
    return path;
}

// The level that reaches a device over a stretch of real time (the loop is not run).
double MeasureDb(CaptureRecord& record, int channel, int ms = 250)
{
    record.Reset();
    Sleep(ms);
    return record.RmsDb(channel);
}

// After a change of volume or balance, what was already queued must play out first.
constexpr int kSettleMs = 250;

} // namespace

class Playback : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TestDevices::Install({"Speaker A", "Speaker B"}, 1);
        ASSERT_EQ(L().AE_Init(16), 6);
    }
    static void TearDownTestSuite() { L().AE_Free(); }

    void OpenOn(const std::string& file, int device = 1)
    {
        L().AE_Close(0);
        L().AE_SetVolume(0, 100);
        L().AE_SetPan(0, 2);
        ASSERT_EQ(L().AE_SelectDevice(0, device), 0);
        L().AE_SetFileName(0, file.c_str());
        ASSERT_EQ(L().AE_Open(0), 0);
    }
    void TearDown() override { L().AE_Close(0); }
};

TEST_F(Playback, TheChosenDevicesReceiveTheAudioAndNoOtherDoes)
{
    struct Case
    {
        const char* what;
        int device; // -1: use the mask
        int32_t mask;
        bool toA, toB;
    };
    const Case cases[] = {
        {"device 1", 1, 0, true, false},
        {"device 2", 2, 0, false, true},
        {"the default line plays on the default device", 0, 0, false, true},
        {"both through the tee", -1, 0x6, true, true},
        {"mask of one", -1, 0x2, true, false},
    };
    for (const auto& c : cases) {
        L().AE_Close(0);
        if (c.device >= 0)
            ASSERT_EQ(L().AE_SelectDevice(0, c.device), 0);
        else
            ASSERT_EQ(L().AE_SelectDeviceList(0, c.mask), 0);
        L().AE_SetFileName(0, LongTone().c_str());
        ASSERT_EQ(L().AE_Open(0), 0) << c.what;
        TestDevices::ResetAll();
        L().AE_Play(0);
        Sleep(300);
        // Real-time devices: about 13000 frames in 300 ms, none on a device not chosen.
        EXPECT_EQ(A().Frames() > 6000, c.toA) << c.what << ": " << A().Frames();
        EXPECT_EQ(B().Frames() > 6000, c.toB) << c.what << ": " << B().Frames();
        EXPECT_EQ(A().Frames() == 0, !c.toA) << c.what;
        EXPECT_EQ(B().Frames() == 0, !c.toB) << c.what;
        EXPECT_LT(A().Frames() + B().Frames(), 2u * 44100u) << "devices run in real time";
        L().AE_SelectDeviceList(0, 0);
    }
}

TEST_F(Playback, VolumeFollowsTheAttenuationCurve)
{
    OpenOn(LongTone());
    L().AE_Play(0);
    Sleep(kSettleMs);
    const double full = MeasureDb(A(), 0);
    EXPECT_NEAR(full, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.2);
    L().AE_SetVolume(0, 50);
    Sleep(kSettleMs);
    EXPECT_NEAR(full - MeasureDb(A(), 0), 7.52, 0.3);
    L().AE_SetVolume(0, 0);
    Sleep(kSettleMs);
    EXPECT_LT(MeasureDb(A(), 0), full - 90);
}

TEST_F(Playback, PanSilencesOneSideWithoutRaisingTheOther)
{
    OpenOn(LongTone());
    L().AE_Play(0);
    Sleep(kSettleMs);
    const double left = MeasureDb(A(), 0);
    const double right = MeasureDb(A(), 1);
    struct Case
    {
        int32_t pan;
        bool leftHeard, rightHeard;
    };
    // Pan 7 keeps the balance it had (left only, from pan 0).
    for (const Case c : {Case{0, true, false}, Case{7, true, false}, Case{1, false, true}, Case{2, true, true}}) {
        L().AE_SetPan(0, c.pan);
        Sleep(kSettleMs);
        A().Reset();
        Sleep(250);
        if (c.leftHeard)
            EXPECT_NEAR(A().RmsDb(0), left, 0.2) << "pan " << c.pan;
        else
            EXPECT_EQ(A().Peak(0), 0.0) << "pan " << c.pan;
        if (c.rightHeard)
            EXPECT_NEAR(A().RmsDb(1), right, 0.2) << "pan " << c.pan;
        else
            EXPECT_EQ(A().Peak(1), 0.0) << "pan " << c.pan;
    }
}

TEST_F(Playback, PositionFollowsTheClockAndStopKeepsIt)
{
    OpenOn(LongTone());
    EXPECT_EQ(L().AE_GetPosition(0), 0);
    L().AE_Play(0);
    Sleep(100);
    const auto t0 = std::chrono::steady_clock::now();
    const int32_t p0 = L().AE_GetPosition(0);
    Sleep(500);
    const int32_t p1 = L().AE_GetPosition(0);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_NEAR(p1 - p0, elapsed, 40);

    L().AE_Stop(0);
    EXPECT_EQ(L().AE_GetStates(0), sStopped);
    const int32_t stoppedAt = L().AE_GetPosition(0);
    EXPECT_GE(stoppedAt, p1);
    Sleep(100);
    A().Reset();
    Sleep(200);
    EXPECT_EQ(L().AE_GetPosition(0), stoppedAt);
    EXPECT_EQ(A().Frames(), 0u);

    L().AE_Play(0);
    Sleep(300);
    EXPECT_NEAR(L().AE_GetPosition(0), stoppedAt + 300, 60) << "play resumes where stop left it";
    L().AE_Pause(0);
    EXPECT_EQ(L().AE_GetStates(0), sPaused);
}

TEST_F(Playback, SeekLandsWhereAsked)
{
    OpenOn(LongTone());
    L().AE_SetPosition(0, 1500);
    EXPECT_NEAR(L().AE_GetPosition(0), 1500, 5);
    A().Reset();
    L().AE_Play(0);
    Sleep(200);
    EXPECT_NEAR(A().FirstPtsMs(), 1500, 5) << "the first sample heard after the seek";
    L().AE_SetPosition(0, 7000);
    Sleep(200);
    EXPECT_NEAR(L().AE_GetPosition(0), 7200, 60);
    L().AE_SetPosition(0, 300);
    EXPECT_NEAR(L().AE_GetPosition(0), 300, 30);
}

TEST_F(Playback, TheEndReadsTheWholeLengthAndStaysThere)
{
    TestAudio::Tone tone;
    tone.frames = 44100 * 2 / 5;
    OpenOn(TestAudio::Wav("short.wav", tone));
    const int32_t duration = L().AE_GetFileDuration(0);
    ASSERT_EQ(duration, 400);
    L().AE_Play(0);
    ASSERT_TRUE(WaitUntil([] { return L().AE_GetStates(0) == sEnded; }, 3000));
    EXPECT_EQ(L().AE_GetPosition(0), duration);
    // Play again without a seek: still at the end.
    L().AE_Play(0);
    Sleep(50);
    EXPECT_EQ(L().AE_GetStates(0), sEnded);
    EXPECT_EQ(L().AE_GetPosition(0), duration);
    // A seek far past the end (4294967295 ms) lands at the end.
    L().AE_SetPosition(0, -1);
    EXPECT_EQ(L().AE_GetPosition(0), duration);
    // A seek back plays again.
    L().AE_SetPosition(0, 100);
    L().AE_Play(0);
    Sleep(50);
    EXPECT_EQ(L().AE_GetStates(0), sPlaying);

    // A file too short to have a length ends at the first status read after play.
    tone.frames = 1;
    OpenOn(TestAudio::Wav("one-frame.wav", tone));
    EXPECT_EQ(L().AE_GetFileDuration(0), 0);
    L().AE_Play(0);
    EXPECT_EQ(L().AE_GetStates(0), sEnded);
}

TEST_F(Playback, FadeStepsOnlyWhileTheLoopRuns)
{
    OpenOn(LongTone());
    L().AE_Play(0);
    Sleep(kSettleMs);
    const double full = MeasureDb(A(), 0);
    // 100 to 0 over 2000 ms: one step every 20 ms, but only while the loop runs.
    ASSERT_EQ(L().AE_FadePlay(0, 100, 0, 2000, 0), 0);
    Sleep(kSettleMs);
    EXPECT_NEAR(MeasureDb(A(), 0), full, 0.2) << "no step without the loop";
    Pump(600); // about 30 steps
    Sleep(kSettleMs);
    const double faded = MeasureDb(A(), 0);
    EXPECT_LT(faded, full - 1.0);
    EXPECT_GT(faded, full - 20.0);
    EXPECT_NEAR(MeasureDb(A(), 0), faded, 0.3) << "stays put while the loop does not run";
    Pump(2000);
    Sleep(kSettleMs);
    EXPECT_LT(MeasureDb(A(), 0), full - 90);
    EXPECT_EQ(L().AE_GetVolume(0), 100) << "the fade leaves Volume as it was";
    // The fade is over: a volume set now reaches the graph.
    L().AE_SetVolume(0, 100);
    Sleep(kSettleMs);
    EXPECT_NEAR(MeasureDb(A(), 0), full, 0.2);
}

TEST_F(Playback, FadeEndsAndOutOfRangeTargets)
{
    OpenOn(LongTone());
    L().AE_Play(0);
    // Up from 0 to 100 over 200 ms, then pause.
    ASSERT_EQ(L().AE_FadePlay(0, 0, 100, 200, 1), 0);
    EXPECT_TRUE(WaitUntil([] { return L().AE_GetStates(0) == sPaused; }, 2000));

    // 80 to 20 over 600 ms, then to the end of the file.
    L().AE_Play(0);
    ASSERT_EQ(L().AE_FadePlay(0, 80, 20, 600, 2), 0);
    EXPECT_TRUE(WaitUntil([] { return L().AE_GetPosition(0) == L().AE_GetFileDuration(0); }, 2000));
    EXPECT_EQ(L().AE_GetStates(0), sEnded);

    // A target beyond 0..100 is clamped, so the fade ends and volume writes work again.
    L().AE_SetPosition(0, 0);
    L().AE_SetVolume(0, 100);
    L().AE_Play(0);
    Sleep(kSettleMs);
    const double full = MeasureDb(A(), 0);
    ASSERT_EQ(L().AE_FadePlay(0, 150, -50, 100, 0), 0);
    Pump(400);
    L().AE_SetVolume(0, 100);
    Sleep(kSettleMs);
    EXPECT_NEAR(MeasureDb(A(), 0), full, 0.2);
}

TEST_F(Playback, FadesThatDoNotRun)
{
    OpenOn(LongTone());
    // Not playing: nothing happens.
    EXPECT_EQ(L().AE_FadePlay(0, 100, 0, 100, 0), 0);
    Pump(50);
    L().AE_Play(0);
    Sleep(kSettleMs);
    const double full = MeasureDb(A(), 0);
    // 50 to 40 over 5 ms is a 0 ms step: no timer at all, so the loop has nothing to run.
    EXPECT_EQ(L().AE_FadePlay(0, 50, 40, 5, 0), 0);
    EXPECT_FALSE(g_main_context_pending(nullptr));
    // Equal ends do nothing either.
    EXPECT_EQ(L().AE_FadePlay(0, 30, 30, 1000, 0), 0);
    EXPECT_FALSE(g_main_context_pending(nullptr));
    // A close stops the fade of its slot: the next file plays at its volume.
    ASSERT_EQ(L().AE_FadePlay(0, 100, 0, 500, 0), 0);
    L().AE_Close(0);
    ASSERT_EQ(L().AE_Open(0), 0);
    L().AE_Play(0);
    Pump(300);
    Sleep(kSettleMs);
    EXPECT_NEAR(MeasureDb(A(), 0), full, 0.2);
}

TEST_F(Playback, VuReadsTheChannelsThatPanLetsThrough)
{
    OpenOn(LongTone());
    EXPECT_EQ(L().AE_GetVU(0, 0), 0) << "not playing";
    L().AE_Play(0);
    Sleep(200);
    struct Case
    {
        int32_t pan;
        int32_t channel;
        bool reads;
    };
    const Case cases[] = {{2, 0, true},  {2, 1, true}, {0, 0, true}, {0, 1, false}, {0, 3, false},
                          {1, 0, false}, {1, 1, true}, {1, 3, true}, {7, 0, false}, {7, 1, false}};
    for (const auto& c : cases) {
        L().AE_SetPan(0, c.pan);
        const int32_t vu = L().AE_GetVU(0, c.channel);
        if (c.reads)
            EXPECT_NEAR(vu, 0.5 * 65535, 1000) << "pan " << c.pan << " channel " << c.channel;
        else
            EXPECT_EQ(vu, 0) << "pan " << c.pan << " channel " << c.channel;
    }
    L().AE_SetPan(0, 2);
    L().AE_Pause(0);
    EXPECT_EQ(L().AE_GetVU(0, 0), 0) << "paused";
}
