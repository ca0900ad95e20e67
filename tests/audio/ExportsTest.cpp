// The library's outward face, loaded by its bare name: the player table, index checks,
// narrowed arguments, the device list and what each open result leaves behind.
#include "AmbrelLibrary.h"
#include "Pump.h"
#include "TestAudio.h"
#include "TestDevices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace ambrel::test;

namespace {

AmbrelLibrary& Lib()
{
    return AmbrelLibrary::Get();
}

// The default output takes line (1), so the installed devices start at (2); each line, the last
// included, ends in CRLF.
const char* const kTwoDeviceText = "(1) 系统默认输出\r\n(2) Speaker A\r\n(3) Speaker B\r\n";

// One library function with its other arguments already filled in, so that only the player index
// is left to vary.
struct BadIndexCase
{
    const char* name;
    std::function<int32_t(int32_t)> call;
    // The result for a bad index: 0 for the duration, position and meter readings, -1 for the
    // rest. A 0 from those three therefore does not tell a bad index from a player with nothing
    // open.
    int32_t bad;
};

std::vector<BadIndexCase> PlayerFunctions()
{
    // The lambdas refer to the object that Get() returns, not to anything local, so they can still
    // be called after this function has returned.
    auto& l = Lib();
    return {
        {"SetFileName", [&](int32_t i) { return l.AE_SetFileName(i, "x.wav"); }, -1},
        {"Open", [&](int32_t i) { return l.AE_Open(i); }, -1},
        {"Play", [&](int32_t i) { return l.AE_Play(i); }, -1},
        {"Pause", [&](int32_t i) { return l.AE_Pause(i); }, -1},
        {"Stop", [&](int32_t i) { return l.AE_Stop(i); }, -1},
        {"Close", [&](int32_t i) { return l.AE_Close(i); }, -1},
        {"GetStates", [&](int32_t i) { return l.AE_GetStates(i); }, -1},
        {"GetFileDuration", [&](int32_t i) { return l.AE_GetFileDuration(i); }, 0},
        {"GetPosition", [&](int32_t i) { return l.AE_GetPosition(i); }, 0},
        {"SetPosition", [&](int32_t i) { return l.AE_SetPosition(i, 10); }, -1},
        {"SetVolume", [&](int32_t i) { return l.AE_SetVolume(i, 50); }, -1},
        {"GetVolume", [&](int32_t i) { return l.AE_GetVolume(i); }, -1},
        {"SelectDevice", [&](int32_t i) { return l.AE_SelectDevice(i, 0); }, -1},
        {"SelectDeviceList", [&](int32_t i) { return l.AE_SelectDeviceList(i, 1); }, -1},
        {"SetPan", [&](int32_t i) { return l.AE_SetPan(i, 0); }, -1},
        {"GetVU", [&](int32_t i) { return l.AE_GetVU(i, 0); }, 0},
        {"FadePlay", [&](int32_t i) { return l.AE_FadePlay(i, 0, 100, 1000, 0); }, -1},
    };
}

void ExpectAllBad(int32_t index, const char* when)
{
    for (const auto& c : PlayerFunctions())
        EXPECT_EQ(c.call(index), c.bad) << c.name << "(" << index << ") " << when;
}

// The tone lasts frames * 1000 / rate milliseconds: 3 * 44100 frames at the default rate make the
// 3000 ms that the open test expects.
std::string ToneWav(const char* name, uint32_t frames, uint32_t rate = 44100, int channels = 2)
{
    TestAudio::Tone tone;
    tone.frames = frames;
    tone.rate = rate;
    tone.channels = channels;
    return TestAudio::Wav(name, tone);
}

} // namespace

// The cases share one process-wide library, so their order matters: the one that needs an
// untouched library comes first, and each leaves the player table empty for the next. The device
// list outlives AE_Free and is shared by all cases after the first AE_Init.
class Exports : public testing::Test
{
protected:
    // The devices must be in place before the first AE_Init, because the list is built there and
    // not refreshed later.
    static void SetUpTestSuite() { TestDevices::Install({"Speaker A", "Speaker B"}, 1); }
};

// Runs first in this process: nothing exists before the first AE_Init.
TEST_F(Exports, BeforeInitEveryIndexIsBadAndTheListIsEmpty)
{
    ExpectAllBad(0, "before AE_Init");
    char buffer[DeviceListBytes];
    // The filler makes the empty string below meaningful: the call itself has to write the
    // terminator, even when it returns -1.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(Lib().AE_GetDeviceList(buffer), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_STREQ(Lib().AE_GetDeviceListVB(), "");
    EXPECT_EQ(Lib().AE_Free(), 0);
}

TEST_F(Exports, InitMakesAtMostSixPlayers)
{
    const std::pair<int32_t, int32_t> cases[] = {{16, 6}, {6, 6}, {3, 3}, {1, 1}, {0, 0}, {-1, 0}, {INT32_MIN, 0}};
    for (const auto& [wanted, made] : cases) {
        EXPECT_EQ(Lib().AE_Init(wanted), made) << wanted;
        // made - 1 is the last player, which starts at volume 100. When no player was made it is
        // -1, itself a bad index, so the expected value is -1 as well.
        EXPECT_EQ(Lib().AE_GetVolume(made - 1), made > 0 ? 100 : -1) << wanted;
        ExpectAllBad(made, "one past the table");
        EXPECT_EQ(Lib().AE_Free(), 0);
    }
    ExpectAllBad(-1, "negative index");
}

TEST_F(Exports, FreeEmptiesTheTableAndMayBeRepeated)
{
    ASSERT_EQ(Lib().AE_Init(16), 6);
    EXPECT_EQ(Lib().AE_Free(), 0);
    EXPECT_EQ(Lib().AE_Free(), 0);
    ExpectAllBad(0, "after AE_Free");
    // The list was built once and stays.
    char buffer[DeviceListBytes];
    EXPECT_EQ(Lib().AE_GetDeviceList(buffer), 2);
}

TEST_F(Exports, DeviceListHasTheDefaultLineFirstAndIsKeptForTheProcess)
{
    ASSERT_EQ(Lib().AE_Init(16), 6);
    char buffer[DeviceListBytes];
    EXPECT_EQ(Lib().AE_GetDeviceList(buffer), 2);
    EXPECT_STREQ(buffer, kTwoDeviceText);
    EXPECT_STREQ(Lib().AE_GetDeviceListVB(), kTwoDeviceText);
    // Devices that appear later are not seen: the list belongs to the first AE_Init.
    TestDevices::Install({"Speaker A", "Speaker B", "Speaker C"}, 1);
    Lib().AE_Free();
    ASSERT_EQ(Lib().AE_Init(2), 2);
    EXPECT_STREQ(Lib().AE_GetDeviceListVB(), kTwoDeviceText);
    // Puts the suite's own two devices back, as the cases that follow run with them.
    TestDevices::Install({"Speaker A", "Speaker B"}, 1);
    Lib().AE_Free();
}

TEST_F(Exports, ArgumentsAreNarrowedBeforeTheyAreClamped)
{
    ASSERT_EQ(Lib().AE_Init(16), 6);
    struct Case
    {
        int32_t given;
        int32_t volume;
    };
    // Only the low byte counts, read as unsigned, and the result is then limited to 100: 356
    // becomes 100, 200 stays 200 and is cut to 100, 263 becomes 7, -5 becomes 251 and is cut to
    // 100, and -256 becomes 0.
    for (const Case c :
         {Case{356, 100}, Case{200, 100}, Case{50, 50}, Case{256 + 7, 7}, Case{-5, 100}, Case{-256, 0}}) {
        EXPECT_EQ(Lib().AE_SetVolume(1, c.given), 0);
        EXPECT_EQ(Lib().AE_GetVolume(1), c.volume) << c.given;
    }
    // Device 3 is past the list's three lines; 256 + 1 narrows to device 1.
    EXPECT_EQ(Lib().AE_SelectDevice(0, 3), -1);
    EXPECT_EQ(Lib().AE_SelectDevice(0, 2), 0);
    EXPECT_EQ(Lib().AE_SelectDevice(0, 256 + 1), 0);
    // From here on only acceptance is checked: a mask with a bit above its low sixteen, a fade,
    // and a filter path that does not exist or is null.
    EXPECT_EQ(Lib().AE_SelectDeviceList(0, 0x10005), 0);
    EXPECT_EQ(Lib().AE_FadePlay(0, 100, 0, 1000, 3), 0);
    EXPECT_EQ(Lib().AE_RegistryFilter("/nonexistent/ax"), 0);
    EXPECT_EQ(Lib().AE_RegistryFilter(nullptr), 0);
    Lib().AE_Free();
}

TEST_F(Exports, OpenResultsAndWhatTheyLeaveBehind)
{
    ASSERT_EQ(Lib().AE_Init(16), 6);
    auto& l = Lib();
    const std::string tone = ToneWav("open-tone.wav", 3 * 44100);
    // Device numbers count from 0 while the list's lines count from 1, so device 1 is line (2),
    // Speaker A, whose capture is read further down.
    l.AE_SelectDevice(0, 1);
    ASSERT_EQ(l.AE_SetFileName(0, tone.c_str()), 0);
    ASSERT_EQ(l.AE_Open(0), 0);
    EXPECT_EQ(l.AE_GetStates(0), 1);
    ASSERT_EQ(l.AE_Play(0), 0);
    // The tone has to be well under way first, so that the checks below can tell a player that
    // runs on from one that was restarted.
    ASSERT_TRUE(WaitUntil([&] { return l.AE_GetPosition(0) > 200; }, 2000));

    // A missing file, an empty name and a folder give -103; the tone plays on.
    const std::string missing = TestAudio::Folder() + "/missing.wav";
    const std::string folder = TestAudio::Folder();
    // The cast gives the null the same type as the other entries; a bare nullptr would keep the
    // braced list from having one element type.
    for (const char* name : {missing.c_str(), "", static_cast<const char*>(nullptr), folder.c_str()}) {
        const int32_t before = l.AE_GetPosition(0);
        l.AE_SetFileName(0, name);
        EXPECT_EQ(l.AE_Open(0), -103) << (name ? name : "(null)");
        // State 2 and the 3000 ms length still belong to the tone, although the player's file name
        // has already been replaced.
        EXPECT_EQ(l.AE_GetStates(0), 2);
        EXPECT_EQ(l.AE_GetFileDuration(0), 3000);
        EXPECT_TRUE(WaitUntil([&] { return l.AE_GetPosition(0) > before + 50; }, 1000));
    }
    auto& a = TestDevices::Capture("Speaker A");
    // Counting starts afresh, so only frames that arrive after the failed opens matter. 200 ms of
    // the 44.1 kHz tone is 8820 frames, which leaves the limit of 4000 ample room for delays.
    a.Reset();
    Sleep(200);
    EXPECT_GT(a.Frames(), 4000u) << "the earlier file still reaches its device";

    // The same text again keeps the graph and its position, stopped.
    l.AE_SetFileName(0, tone.c_str());
    const int32_t at = l.AE_GetPosition(0);
    EXPECT_EQ(l.AE_Open(0), 0);
    EXPECT_EQ(l.AE_GetStates(0), 1);
    // A rebuilt graph would stand at 0, as the open after the close below does, so a position not
    // behind the one read before the open shows that the graph was kept.
    EXPECT_GE(l.AE_GetPosition(0), at);
    EXPECT_GT(l.AE_GetPosition(0), 100);
    // After a close the same file is built afresh.
    EXPECT_EQ(l.AE_Close(0), 0);
    EXPECT_EQ(l.AE_GetFileDuration(0), 0);
    EXPECT_EQ(l.AE_GetStates(0), 0);
    EXPECT_EQ(l.AE_Open(0), 0);
    EXPECT_EQ(l.AE_GetPosition(0), 0);
    EXPECT_EQ(l.AE_GetFileDuration(0), 3000);

    // An undecodable file opens with no length and ends at the first status read.
    const std::string garbage = TestAudio::Garbage("garbage.mp3", 20000);
    l.AE_SetFileName(0, garbage.c_str());
    EXPECT_EQ(l.AE_Open(0), 0);
    EXPECT_EQ(l.AE_GetFileDuration(0), 0);
    EXPECT_EQ(l.AE_GetStates(0), 1);
    // The end is reported only once playing has been asked for: the state is 1 before this call
    // and 5 right after it.
    l.AE_Play(0);
    EXPECT_EQ(l.AE_GetStates(0), 5);

    // Play before any open does nothing.
    EXPECT_EQ(l.AE_Play(3), 0);
    EXPECT_EQ(l.AE_GetStates(3), 0);
    l.AE_Free();
}

TEST_F(Exports, DeviceListMaskKeepsOnlyListedDevices)
{
    ASSERT_EQ(Lib().AE_Init(1), 1);
    auto& l = Lib();
    const std::string tone = ToneWav("check.wav", 4410);
    l.AE_SetFileName(0, tone.c_str());
    // None of mask 0xFFF8's devices is listed: the set is empty and the open uses the single device.
    EXPECT_EQ(l.AE_SelectDeviceList(0, 0xFFF8), 0);
    EXPECT_EQ(l.AE_Open(0), 0);
    EXPECT_EQ(l.AE_GetStates(0), 1);
    l.AE_Free();
}

struct DurationCase
{
    const char* kind; // "" for the WAV itself
    uint32_t frames;
    uint32_t rate;
    int channels;
    int32_t expected;
    // Milliseconds either way. The WAV cases allow none, since their length follows exactly from
    // the frame count and rate.
    int32_t tolerance;
};

TEST_F(Exports, DurationIsKnownWhenOpenReturns)
{
    ASSERT_EQ(Lib().AE_Init(1), 1);
    auto& l = Lib();
    // The room for a block format is one block rounded up: 4608 * 1000 / 44100 is 104.5 ms, hence
    // 105 for FLAC, and 2048 frames are 46.4 ms, hence 47 for WMA.
    const DurationCase cases[] = {
        {"", 44100, 44100, 2, 1000, 0},
        {"", 100000, 44100, 2, 2267, 0}, // 2267.57 ms, truncated
        {"", 12345, 8000, 1, 1543, 0},   // 1543.125 ms
        {"", 1, 48000, 2, 0, 0},
        {"ogg", 5 * 44100, 44100, 2, 5000, 24},   // a Vorbis block of 2048 frames at most
        {"flac", 5 * 44100, 44100, 2, 5000, 105}, // a FLAC frame of 4608 frames at most
        {"wma", 5 * 44100, 44100, 2, 5000, 47},   // a WMA frame of 2048 frames
        {"mp3", 10 * 44100, 44100, 2, 10000, 100},
        {"mp3-xing", 10 * 44100, 44100, 2, 10000, 100},
    };
    for (const auto& c : cases) {
        // Cases with equal frames and rate share this name, which works because they also have
        // equal channels. A case that differs only in channels needs them in the name too.
        const std::string name = "len-" + std::to_string(c.frames) + "-" + std::to_string(c.rate) + ".wav";
        std::string file = ToneWav(name.c_str(), c.frames, c.rate, c.channels);
        if (*c.kind)
            file = TestAudio::Encode(file, c.kind);
        ASSERT_FALSE(file.empty()) << "cannot encode " << c.kind;
        l.AE_SetFileName(0, file.c_str());
        ASSERT_EQ(l.AE_Open(0), 0) << file;
        EXPECT_NEAR(l.AE_GetFileDuration(0), c.expected, c.tolerance) << file;
    }
    l.AE_Free();
}
