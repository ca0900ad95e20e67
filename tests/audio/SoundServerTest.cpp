// The library on a real sound server: the private PulseAudio that the test command starts,
// with two null sinks whose monitors are measured. In CI a missing server is a failure.
#include "AmbrelLibrary.h"
#include "MonitorCapture.h"
#include "Pump.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace ambrel::test;

namespace {

AmbrelLibrary& L()
{
    return AmbrelLibrary::Get();
}

bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

const char* const kListText = "(1) 系统默认输出\r\n(2) Halvista-A\r\n(3) Halvista-B\r\n";
constexpr int kSettleMs = 400;

double MeasureDb(CaptureRecord& record, int channel, int ms = 300)
{
    record.Reset();
    Sleep(ms);
    return record.RmsDb(channel);
}

}  // namespace

class SoundServer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv("PULSE_SERVER") == nullptr)
            return;
        if (L().AE_Init(1) != 1)
            return;
        s_monitorA = std::make_unique<MonitorCapture>("halvista_a.monitor");
        s_monitorB = std::make_unique<MonitorCapture>("halvista_b.monitor");
        // The monitors deliver silence from the start; wait until both streams run.
        s_ready = s_monitorA->Running() && s_monitorB->Running()
               && WaitUntil([] { return s_monitorA->Record().Frames() > 0 && s_monitorB->Record().Frames() > 0; },
                            5000);
        TestAudio::Tone tone;
        tone.frames = 20 * 44100;
        s_tone = TestAudio::Wav("server-tone.wav", tone);
    }
    static void TearDownTestSuite()
    {
        L().AE_Free();
        s_monitorA.reset();
        s_monitorB.reset();
    }
    void SetUp() override
    {
        if (s_ready)
            return;
        if (InCi())
            FAIL() << "the private sound server is not running (PULSE_SERVER with sinks halvista_a, halvista_b)";
        GTEST_SKIP() << "no private sound server; run the test command";
    }
    void TearDown() override { L().AE_Close(0); }

    static void OpenOn(int device, int32_t mask = 0)
    {
        L().AE_Close(0);
        L().AE_SetVolume(0, 100);
        L().AE_SetPan(0, 2);
        ASSERT_EQ(L().AE_SelectDevice(0, device), 0);
        L().AE_SelectDeviceList(0, mask);
        L().AE_SetFileName(0, s_tone.c_str());
        ASSERT_EQ(L().AE_Open(0), 0);
    }

    static inline std::unique_ptr<MonitorCapture> s_monitorA;
    static inline std::unique_ptr<MonitorCapture> s_monitorB;
    static inline bool s_ready = false;
    static inline std::string s_tone;
};

TEST_F(SoundServer, TheListShowsTheDefaultLineAndBothSinks)
{
    char buffer[DeviceListBytes];
    EXPECT_EQ(L().AE_GetDeviceList(buffer), 2);
    EXPECT_STREQ(buffer, kListText);
}

TEST_F(SoundServer, AudioArrivesOnTheChosenSinksOnly)
{
    const double tone = 20 * std::log10(0.5 / std::sqrt(2.0));
    struct Case {
        const char* what;
        int device;
        int32_t mask;
        bool toA, toB;
    };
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
        const double a = MeasureDb(s_monitorA->Record(), 0);
        const double b = MeasureDb(s_monitorB->Record(), 0);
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
    auto& a = s_monitorA->Record();
    const double full = MeasureDb(a, 0);
    L().AE_SetVolume(0, 50);
    Sleep(kSettleMs);
    EXPECT_NEAR(full - MeasureDb(a, 0), 7.52, 0.3);
    L().AE_SetVolume(0, 100);
    L().AE_SetPan(0, 0);
    Sleep(kSettleMs);
    a.Reset();
    Sleep(300);
    EXPECT_NEAR(a.RmsDb(0), full, 0.2) << "the left side is not raised";
    EXPECT_LT(a.RmsDb(1), -90) << "the right side is silent";
}
