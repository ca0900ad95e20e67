// Sound-server sinks made and dropped as fast as they go, on the private PulseAudio of the test
// command: every sink of a process shares one client main loop of the server's, made with the first
// sink and freed with the last, and a process that aborts in it fails the test. In CI a missing
// server is a failure.
#include "AmbrelLibrary.h"
#include "CiRun.h"
#include "Pump.h"
#include "TestAudio.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace ambrel::test;

namespace {

AmbrelLibrary& L()
{
    return AmbrelLibrary::Get();
}

constexpr int kPlayers = 6;
constexpr int kDevice = 1; // the first sink the server lists
constexpr auto kChurnTime = std::chrono::seconds(2);

// What pactl prints, or "" when the server does not answer.
std::string Pactl(const std::string& what)
{
    std::string text;
    FILE* pipe = popen(("pactl " + what + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    return pclose(pipe) == 0 ? text : std::string();
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// This process's clients and streams on the server.
std::string Ours()
{
    return "application.process.id = \"" + std::to_string(getpid()) + "\"";
}
std::size_t OurClients()
{
    return Count(Pactl("list clients"), Ours());
}
std::size_t OurStreams()
{
    return Count(Pactl("list sink-inputs"), Ours());
}

} // namespace

class SoundServerChurn : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv("PULSE_SERVER") == nullptr || Pactl("info").empty())
            return;
        s_ready = true;
        s_undecodable = TestAudio::UndecodableMp3("churn-frames.mp3");
        TestAudio::Tone item;
        item.frames = 44100 / 4;
        s_item = TestAudio::Wav("churn-item.wav", item);
        TestAudio::Tone blip;
        blip.frames = 64;
        s_others = {s_item, TestAudio::Wav("churn-blip.wav", blip), TestAudio::Garbage("churn-random.mp3", 20000),
                    TestAudio::Bytes("churn-ff.mp3", std::string(20000, '\xFF'))};
    }
    void SetUp() override
    {
        if (!s_ready) {
            if (InCi())
                FAIL() << "the private sound server is not running (PULSE_SERVER)";
            GTEST_SKIP() << "no private sound server; run the test command";
        }
        ASSERT_EQ(L().AE_Init(kPlayers), kPlayers);
        ASSERT_GT(L().AE_GetDeviceList(nullptr), 0) << "the server lists no sink";
        for (int p = 0; p < kPlayers; ++p)
            ASSERT_EQ(L().AE_SelectDevice(p, kDevice), 0);
    }
    void TearDown() override { L().AE_Free(); }

    // Players first to last open, measure, play, rewind and close a file each, in turn, until the
    // time is up; every other file is the undecodable one. Gives the cycles made.
    int Churn(int first, std::chrono::steady_clock::time_point end)
    {
        int cycles = 0;
        for (std::size_t n = 0; std::chrono::steady_clock::now() < end; ++n) {
            for (int p = first; p < kPlayers; ++p, ++cycles) {
                const std::string& file = (n + p) % 2 ? s_undecodable : s_others[(n / 2 + p) % s_others.size()];
                L().AE_SetFileName(p, file.c_str());
                if (L().AE_Open(p) != 0)
                    ADD_FAILURE() << file << " did not open";
                L().AE_GetFileDuration(p);
                L().AE_Play(p);
                L().AE_GetPosition(p);
                L().AE_SetPosition(p, 0);
                L().AE_Play(p);
                L().AE_GetVU(p, 0);
                L().AE_Close(p);
            }
        }
        return cycles;
    }

    static inline bool s_ready = false;
    static inline std::string s_undecodable;
    static inline std::string s_item;
    static inline std::vector<std::string> s_others;
};

// The console's way: one thread drives every player, and between two files no sink is left.
TEST_F(SoundServerChurn, EveryPlayerOpensAndClosesShortAndUndecodableFilesInTurn)
{
    const int cycles = Churn(0, std::chrono::steady_clock::now() + kChurnTime);
    EXPECT_GE(cycles, kPlayers) << "the players did not churn";
    EXPECT_TRUE(WaitUntil([] { return OurStreams() == 0; }, 2000)) << "a closed player left its stream";
}

// Player 0 plays a list of short items, each heard to its end and closed before the next, while
// the others churn on a thread of their own.
TEST_F(SoundServerChurn, AListPlaysOnBesideTheChurn)
{
    const auto end = std::chrono::steady_clock::now() + kChurnTime;
    std::atomic<int> cycles{0};
    std::thread churn([&] { cycles = Churn(1, end); });
    int items = 0;
    while (std::chrono::steady_clock::now() < end) {
        L().AE_SetFileName(0, s_item.c_str());
        if (L().AE_Open(0) != 0) {
            ADD_FAILURE() << "item " << items << " did not open";
            break;
        }
        L().AE_Play(0);
        EXPECT_TRUE(WaitUntil([] { return L().AE_GetStates(0) == 5; }, 2000)) << "item " << items << " did not end";
        L().AE_Close(0);
        ++items;
    }
    churn.join();
    EXPECT_GE(items, 3);
    EXPECT_GE(cycles, kPlayers - 1) << "the players did not churn";
}

// While the library is started the process holds one client of the server, with no stream, so
// the shared loop stays; AE_Free lets it go. A server that does not answer holds nothing, silently.
TEST_F(SoundServerChurn, TheStartedLibraryHoldsOneClientWithoutAStream)
{
    EXPECT_EQ(OurClients(), 1u);
    EXPECT_EQ(OurStreams(), 0u);
    L().AE_Free();
    EXPECT_TRUE(WaitUntil([] { return OurClients() == 0; }, 2000)) << "AE_Free left the client";

    const std::string server = std::getenv("PULSE_SERVER");
    setenv("PULSE_SERVER", ("unix:" + TestAudio::Folder() + "/no-server").c_str(), 1);
    testing::internal::CaptureStderr();
    const int32_t players = L().AE_Init(kPlayers);
    const std::string said = testing::internal::GetCapturedStderr();
    setenv("PULSE_SERVER", server.c_str(), 1);
    EXPECT_EQ(players, kPlayers);
    EXPECT_EQ(said, "");
    EXPECT_EQ(OurClients(), 0u);

    ASSERT_EQ(L().AE_Init(kPlayers), kPlayers);
    EXPECT_EQ(OurClients(), 1u) << "a second start holds it again";
    L().AE_SetFileName(0, s_item.c_str());
    ASSERT_EQ(L().AE_Open(0), 0);
    L().AE_Play(0);
    EXPECT_TRUE(WaitUntil([] { return OurStreams() == 1; }, 2000)) << "a playing player has its stream";
}
