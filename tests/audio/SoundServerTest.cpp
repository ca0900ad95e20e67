// The library on a real sound server: the private PulseAudio that the test command starts,
// with two null sinks whose monitors are measured. In CI a missing server is a failure.
#include "AmbrelLibrary.h"
#include "CiRun.h"
#include "Pump.h"
#include "SimLog.h"
#include "SinkMonitor.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace ambrel::test;

namespace {

AmbrelLibrary& L()
{
    return AmbrelLibrary::Get();
}

// Line numbers here run one ahead of device numbers: "(1)" is device 0, the default line, so
// Halvista-A is device 1 and Halvista-B is device 2 in AE_SelectDevice, and bits 1 and 2 in a
// device mask.
const char* const kListText = "(1) 系统默认输出\r\n(2) Halvista-A\r\n(3) Halvista-B\r\n";
constexpr int kSettleMs = 400;

using halvista::test::SinkMonitor;

// The level of what the monitor heard over the next `ms`.
double MeasureDb(const SinkMonitor& monitor, int channel, int ms = 300)
{
    // The monitors record without a break and are not reset between measurements, so a level is
    // asked for by its time window. Both ends must come from this clock, the one used for every
    // window handed to the monitors.
    const double from = controllersim::MonotonicMs();
    Sleep(ms);
    return monitor.levelDb(from, controllersim::MonotonicMs(), channel);
}

} // namespace

// One started library with a single player (slot 0) and one pair of monitors serve the whole
// suite. The player therefore carries its volume, pan and device choice from test to test, and
// each test has to set the ones it depends on.
class SoundServer : public testing::Test
{
protected:
    // An early return leaves s_ready false, and SetUp then decides for each test whether that is a
    // failure or a skip.
    static void SetUpTestSuite()
    {
        if (std::getenv("PULSE_SERVER") == nullptr)
            return;
        if (L().AE_Init(1) != 1)
            return;
        s_monitorA = std::make_unique<SinkMonitor>("halvista_a.monitor");
        s_monitorB = std::make_unique<SinkMonitor>("halvista_b.monitor");
        // The monitors deliver silence from the start; wait until both streams run.
        s_ready = s_monitorA->started() && s_monitorB->started()
                  && WaitUntil([] { return s_monitorA->delivering() && s_monitorB->delivering(); }, 5000);
        // Only the length is set (20 s at 44100 Hz). The levels expected below rely on the default
        // amplitude of Tone being 0.5.
        TestAudio::Tone tone;
        tone.frames = 20 * 44100;
        s_tone = TestAudio::Wav("server-tone.wav", tone);
    }
    static void TearDownTestSuite()
    {
        L().AE_Free();
        // After an early return from SetUpTestSuite these pointers are still null, and reset does
        // nothing.
        s_monitorA.reset();
        s_monitorB.reset();
    }
    // Either outcome below leaves SetUp early, and googletest then does not run the test body, so
    // a body may dereference the monitors without checking them.
    void SetUp() override
    {
        if (s_ready)
            return;
        if (InCi())
            FAIL() << "the private sound server is not running (PULSE_SERVER with sinks halvista_a, halvista_b)";
        GTEST_SKIP() << "no private sound server; run the test command";
    }
    void TearDown() override { L().AE_Close(0); }

    // Brings slot 0 to a known state: closed, full volume, both sides heard, then the device
    // choice and the long tone. The ASSERTs return from this helper only, so a caller carries on
    // after a failed open.
    static void OpenOn(int device, int32_t mask = 0)
    {
        L().AE_Close(0);
        L().AE_SetVolume(0, 100);
        L().AE_SetPan(0, 2);
        ASSERT_EQ(L().AE_SelectDevice(0, device), 0);
        // A mask left by an earlier case would win over the device number, so it is written each
        // time; 0 clears it.
        L().AE_SelectDeviceList(0, mask);
        L().AE_SetFileName(0, s_tone.c_str());
        ASSERT_EQ(L().AE_Open(0), 0);
    }

    static inline std::unique_ptr<SinkMonitor> s_monitorA;
    static inline std::unique_ptr<SinkMonitor> s_monitorB;
    static inline bool s_ready = false;
    static inline std::string s_tone;
};

TEST_F(SoundServer, TheListShowsTheDefaultLineAndBothSinks)
{
    char buffer[DeviceListBytes];
    // The result counts the sinks without the default line: 2 for a text of three lines. It is
    // also the highest device number in the list.
    EXPECT_EQ(L().AE_GetDeviceList(buffer), 2);
    EXPECT_STREQ(buffer, kListText);
}

TEST_F(SoundServer, AudioArrivesOnTheChosenSinksOnly)
{
    // The RMS of a sine is its amplitude divided by the square root of 2: 0.5 gives about 0.354,
    // or -9.03 dB.
    const double tone = 20 * std::log10(0.5 / std::sqrt(2.0));
    struct Case
    {
        const char* what;
        int device;
        int32_t mask;
        bool toA, toB;
    };
    // Mask 0x6 is bits 1 and 2, so both sinks; device 0 beside it does not matter then.
    const Case cases[] = {
        {"sink A", 1, 0, true, false},
        {"sink B", 2, 0, false, true},
        {"the default line (sink A)", 0, 0, true, false},
        {"both through the tee", 0, 0x6, true, true},
    };
    for (const auto& c : cases) {
        OpenOn(c.device, c.mask);
        L().AE_Play(0);
        Sleep(kSettleMs);
        const double a = MeasureDb(*s_monitorA, 0);
        const double b = MeasureDb(*s_monitorB, 0);
        if (c.toA)
            EXPECT_NEAR(a, tone, 0.5) << c.what;
        else
            EXPECT_LT(a, -90) << c.what;
        if (c.toB)
            EXPECT_NEAR(b, tone, 0.5) << c.what;
        else
            EXPECT_LT(b, -90) << c.what;
        L().AE_Close(0);
        Sleep(100);
    }
}

TEST_F(SoundServer, VolumeAndPanMeasuredOnTheMonitor)
{
    OpenOn(1);
    L().AE_Play(0);
    Sleep(kSettleMs);
    const SinkMonitor& a = *s_monitorA;
    // The later levels are compared with this measurement, so the check holds whatever the
    // absolute level is.
    const double full = MeasureDb(a, 0);
    L().AE_SetVolume(0, 50);
    Sleep(kSettleMs);
    // 7.52 dB down is a factor of about 0.42. The volume scale is not linear in amplitude, where
    // 50 would give 6.02 dB.
    EXPECT_NEAR(full - MeasureDb(a, 0), 7.52, 0.3);
    L().AE_SetVolume(0, 100);
    L().AE_SetPan(0, 0);
    Sleep(kSettleMs);
    // Both channels are read from one window, so left and right describe the same stretch of
    // sound; two MeasureDb calls would compare different moments.
    const double from = controllersim::MonotonicMs();
    Sleep(300);
    const double to = controllersim::MonotonicMs();
    EXPECT_NEAR(a.levelDb(from, to, 0), full, 0.2) << "the left side is not raised";
    EXPECT_LT(a.levelDb(from, to, 1), -90) << "the right side is silent";
}

TEST_F(SoundServer, PlaysAgainFromTheStartAfterTheEnd)
{
    const double tone = 20 * std::log10(0.5 / std::sqrt(2.0));
    TestAudio::Tone shortTone;
    shortTone.frames = 44100 / 2;
    // MPEG audio without a length header: its parser has no seek table to fall back on.
    const std::string file = TestAudio::Encode(TestAudio::Wav("server-short.wav", shortTone), "mp3");
    ASSERT_FALSE(file.empty());
    L().AE_Close(0);
    ASSERT_EQ(L().AE_SelectDevice(0, 1), 0);
    L().AE_SetFileName(0, file.c_str());
    ASSERT_EQ(L().AE_Open(0), 0);
    // The encoded file need not be exactly as long as the 500 ms WAV, so the waits and the end
    // position use the length the library reports.
    const int32_t duration = L().AE_GetFileDuration(0);
    L().AE_Play(0);
    // Rewound after the end was seen (and the graph paused there) or while the drained
    // graph still runs: both play the file again. The fault did not show every time.
    for (int round = 0; round < 8; ++round) {
        // Even rounds read the status and so let the end be noticed before the rewind; odd rounds
        // rewind without that reading.
        const bool statusRead = round % 2 == 0;
        Sleep(duration + 300);
        if (statusRead) {
            ASSERT_EQ(L().AE_GetStates(0), 5) << "round " << round;
        }
        ASSERT_EQ(L().AE_GetPosition(0), duration) << "round " << round;

        L().AE_SetPosition(0, 0);
        EXPECT_LT(L().AE_GetPosition(0), 30) << "round " << round;
        // One rewound graph waits at the start before playing, as a list's next item may.
        if (round == 6)
            Sleep(1000);
        // Round 6 is even, so its graph was paused at the end and must not advance during the
        // extra second: 200 ms after this call the position is still expected near 200.
        L().AE_Play(0);
        Sleep(200);
        EXPECT_NEAR(L().AE_GetPosition(0), 200, 60) << "round " << round;
        // The window covers roughly 200 to 300 ms of a file of about 500 ms, so it closes before
        // the sound ends.
        EXPECT_NEAR(MeasureDb(*s_monitorA, 0, 100), tone, 0.5) << "round " << round;
    }
}

TEST_F(SoundServer, AFileOpenedOverAPlayingOneStartsAtOnce)
{
    const double tone = 20 * std::log10(0.5 / std::sqrt(2.0));
    TestAudio::Tone other;
    other.frames = 5 * 44100;
    other.frequency = 660;
    const std::string first = TestAudio::Encode(s_tone, "mp3");
    const std::string second = TestAudio::Encode(TestAudio::Wav("server-second.wav", other), "mp3");
    ASSERT_FALSE(first.empty() || second.empty());
    for (const auto& [what, replacement] : {std::pair{"another MP3", second}, {"a WAV", s_tone}}) {
        L().AE_Close(0);
        ASSERT_EQ(L().AE_SelectDevice(0, 1), 0);
        L().AE_SetFileName(0, first.c_str());
        ASSERT_EQ(L().AE_Open(0), 0);
        L().AE_Play(0);
        Sleep(500);

        // There is no AE_Close here on purpose: the open itself has to replace the playing file.
        L().AE_SetFileName(0, replacement.c_str());
        ASSERT_EQ(L().AE_Open(0), 0) << what;
        L().AE_Play(0);
        const auto started = std::chrono::steady_clock::now();
        Sleep(1000);
        // The position is held against the time that really passed, since Sleep(1000) may overrun.
        // A late start would show as a position behind it.
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        EXPECT_NEAR(L().AE_GetPosition(0), elapsed, 60) << what;
        // A position can advance without sound, so the level at the sink is checked too.
        EXPECT_NEAR(MeasureDb(*s_monitorA, 0, 150), tone, 0.5) << what;
    }
}

namespace {

// Atomic because GStreamer also logs from its streaming threads, while the test thread resets and
// reads the count.
std::atomic<int> g_criticals{0};

void CountCriticals(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL))
        ++g_criticals;
    // A handler set for a domain replaces the default one, so the message is passed on to keep it
    // in the test output.
    g_log_default_handler(domain, level, message, nullptr);
}

} // namespace

TEST_F(SoundServer, BadFilesOpenAndPlayWithoutCriticalMessages)
{
    TestAudio::Tone tone;
    tone.frames = 44100;
    std::string truncated;
    {
        const std::string mp3 = TestAudio::Encode(TestAudio::Wav("whole.wav", tone), "mp3");
        ASSERT_FALSE(mp3.empty());
        FILE* f = std::fopen(mp3.c_str(), "rb");
        char buffer[6000];
        // The length is what fread returned, so at most the first 6000 bytes of the MP3 are kept;
        // the list below adds 3000 zero bytes after them.
        truncated.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
        std::fclose(f);
    }
    const std::pair<const char*, std::string> files[] = {
        {"random bytes", TestAudio::Garbage("random.mp3", 200000)},
        {"MPEG sync bytes", TestAudio::UndecodableMp3("sync.mp3")},
        {"0xFF bytes", TestAudio::Bytes("ff.mp3", std::string(200000, '\xFF'))},
        {"truncated MP3", TestAudio::Bytes("truncated.mp3", truncated + std::string(3000, '\0'))},
    };
    // Catches the "GStreamer" domain only; criticals logged under other domains are not counted.
    const guint handler = g_log_set_handler("GStreamer", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL),
                                            CountCriticals, nullptr);
    for (const auto& [what, file] : files) {
        g_criticals = 0;
        L().AE_Close(0);
        ASSERT_EQ(L().AE_SelectDevice(0, 1), 0);
        L().AE_SetFileName(0, file.c_str());
        // A file that cannot be decoded still opens with 0, so the result of the open does not
        // tell a bad file from a good one.
        EXPECT_EQ(L().AE_Open(0), 0) << what;
        L().AE_Play(0);
        Sleep(300);
        // The value does not matter here; the call is made so that a status reading falls between
        // playing and rewinding.
        L().AE_GetStates(0);
        L().AE_SetPosition(0, 0);
        L().AE_Play(0);
        Sleep(200);
        L().AE_Close(0);
        // Checked after the close, so that messages logged while the graph is taken down count as
        // well.
        EXPECT_EQ(g_criticals, 0) << what;
    }
    g_log_remove_handler("GStreamer", handler);
}

// A file measured when it was chosen and played again later under its own name: the graph kept
// from the measurement, paused since it was built, plays at once when started, at the volume set
// before it started.
TEST_F(SoundServer, AGraphPausedSinceItsOpeningPlaysAtOnce)
{
    const double full = 20 * std::log10(0.5 / std::sqrt(2.0));
    struct Case
    {
        int pausedMs;
        int32_t volume;
        double db; // below the full tone
    };
    for (const auto [pausedMs, volume, db] : {Case{0, 100, 0}, Case{3000, 100, 0}, Case{3000, 80, 2.43}}) {
        // At volume 80 the expected level is -9.03 - 2.43 = -11.46 dB.
        const double tone = full - db;
        L().AE_Close(0);
        L().AE_SetVolume(0, volume);
        ASSERT_EQ(L().AE_SelectDevice(0, 1), 0);
        L().AE_SetFileName(0, s_tone.c_str());
        ASSERT_EQ(L().AE_Open(0), 0);
        ASSERT_GT(L().AE_GetFileDuration(0), 0);
        Sleep(pausedMs);

        // The same name is opened again with no close before it, as a close would drop the paused
        // graph that this test is about.
        L().AE_SetFileName(0, s_tone.c_str());
        ASSERT_EQ(L().AE_Open(0), 0);
        L().AE_SetPosition(0, 0);
        L().AE_Play(0);
        const auto started = std::chrono::steady_clock::now();
        Sleep(600);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        EXPECT_NEAR(L().AE_GetPosition(0), elapsed, 200) << "paused for " << pausedMs << " ms";
        EXPECT_NEAR(MeasureDb(*s_monitorA, 0, 150), tone, 0.5) << "paused for " << pausedMs << " ms";
    }
}

// An item's end is told once its last sound has been played at the device, so whoever reads it
// may switch the loudspeakers off: no sound follows the reading, and the reading follows the
// sound closely.
TEST_F(SoundServer, TheEndIsToldWhenTheLastSoundHasBeenPlayed)
{
    TestAudio::Tone second;
    second.frames = 44100;
    const std::string wav = TestAudio::Wav("server-second.wav", second);
    const std::string mp3 = TestAudio::Encode(wav, "mp3");
    ASSERT_FALSE(mp3.empty());
    for (const auto& [what, file] : {std::pair{"a WAV", wav}, {"an MP3 without a length header", mp3}}) {
        L().AE_Close(0);
        L().AE_SetVolume(0, 100);
        ASSERT_EQ(L().AE_SelectDevice(0, 1), 0);
        L().AE_SetFileName(0, file.c_str());
        ASSERT_EQ(L().AE_Open(0), 0) << what;
        // Taken before playing starts, so the search for the last loud sample cannot pick up the
        // previous file.
        const double start = controllersim::MonotonicMs();
        L().AE_Play(0);
        ASSERT_TRUE(WaitUntil([] { return L().AE_GetStates(0) == 5; }, 5000)) << what;
        const double told = controllersim::MonotonicMs();
        // Keeps the monitor recording past the reading, or sound that went on after it would go
        // unseen.
        Sleep(300);
        // The threshold of 0.05 is a tenth of the tone's amplitude.
        const double last = s_monitorA->lastLoudSampleMs(start, controllersim::MonotonicMs(), 0.05);
        // Without any sound the two comparisons below would mean nothing.
        ASSERT_GT(last, start) << what << ": nothing was heard";
        // The monitor places a buffer's samples to within its own segment of 10 ms.
        EXPECT_LE(last, told + 50) << what << ": sound went on " << last - told << " ms after the end was told";
        // Together the two limits form a window: with the last loud sample at 1000 ms, the end
        // must be told from 950 ms to just under 1300 ms.
        EXPECT_LT(told - last, 300) << what << ": the end was told " << told - last << " ms late";
    }
}
