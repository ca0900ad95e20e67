// The library's exported functions: each checks the player index, narrows its argument and
// calls the player. No exception leaves a function; one that escapes gives the failure value.
#include "exports/ambrel.h"

#include "devices/DeviceCatalog.h"
#include "devices/SinkLoopHold.h"
#include "player/TDSPlayer.h"

#include <gst/gst.h>

#include <string>
#include <vector>

using ambrel::DeviceCatalog;
using ambrel::SinkLoopHold;
using ambrel::TDSPlayer;

namespace {

// Keeps the player count well within the uint8_t of g_playerCount.
constexpr int kMaxPlayers = 6;

// Never destroyed at unload: a host frees the players with AE_Free first.
std::vector<TDSPlayer*>& Players()
{
    static auto* players = new std::vector<TDSPlayer*>();
    return *players;
}

// Set once AE_Init has made all its players; AE_Free deletes up to this many.
uint8_t g_playerCount = 0;

// With no players every index is invalid, so calls before AE_Init or after AE_Free get their
// bad-index value.
bool ValidPlayerIndex(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(Players().size());
}

// Catching everything here matters twice over: callers come through a C interface, and an
// exception leaving a noexcept function would end the process.
template <typename F>
int32_t Guarded(int32_t failure, F&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// Calls body(player) on a valid index, else gives the bad-index value.
template <typename F>
int32_t WithPlayer(int32_t index, int32_t bad, F&& body) noexcept
{
    // A bad index and an escaped exception give the same value, so the caller cannot tell them
    // apart.
    return Guarded(bad, [&]() -> int32_t {
        if (!ValidPlayerIndex(index))
            return bad;
        return body(*Players()[static_cast<std::size_t>(index)]);
    });
}

// A null pointer becomes an empty string, because building a std::string from null is undefined.
std::string Copy(const char* text)
{
    return text ? std::string(text) : std::string();
}

} // namespace

extern "C" {

int32_t AE_Init(int32_t count)
{
    return Guarded(0, [&]() -> int32_t {
        // The host may already have started GStreamer itself; then it is used as it is.
        if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
            return 0;
        // A count of 8 makes 6 players. Zero or a negative count makes none, but the existing
        // players are still freed and the result is 0.
        const int32_t n = count > kMaxPlayers ? kMaxPlayers : count;
        // A second call without AE_Free would orphan players that may still be playing.
        AE_Free();
        auto& players = Players();
        for (int32_t i = 0; i < n; ++i)
            players.push_back(new TDSPlayer(1));
        g_playerCount = static_cast<uint8_t>(players.size());
        // The players have built the device list.
        SinkLoopHold::Take();
        return static_cast<int32_t>(players.size());
    });
}

int32_t AE_Free(void)
{
    return Guarded(0, [&]() -> int32_t {
        auto& players = Players();
        // Each player is closed before it is deleted, and its slot is nulled so that no deleted
        // pointer stays in the list while the loop runs.
        for (std::size_t i = 0; i < g_playerCount && i < players.size(); ++i) {
            players[i]->Close();
            delete players[i];
            players[i] = nullptr;
        }
        players.clear();
        g_playerCount = 0;
        // Dropped after the players are gone, so the shared client loop outlives their sinks.
        SinkLoopHold::Drop();
        return 0;
    });
}

int32_t AE_SetFileName(int32_t player, const char* path)
{
    return WithPlayer(player, -1, [&](TDSPlayer& p) {
        p.SetFileName(Copy(path));
        return 0;
    });
}

// On a valid index the player's own result code goes back to the caller unchanged.
int32_t AE_Open(int32_t player)
{
    return WithPlayer(player, -1, [](TDSPlayer& p) { return p.Open(); });
}

int32_t AE_Play(int32_t player)
{
    return WithPlayer(player, -1, [](TDSPlayer& p) {
        p.Play();
        return 0;
    });
}

int32_t AE_Pause(int32_t player)
{
    return WithPlayer(player, -1, [](TDSPlayer& p) {
        p.Pause();
        return 0;
    });
}

int32_t AE_Stop(int32_t player)
{
    return WithPlayer(player, -1, [](TDSPlayer& p) {
        p.Stop();
        return 0;
    });
}

int32_t AE_Close(int32_t player)
{
    return WithPlayer(player, -1, [](TDSPlayer& p) {
        p.Close();
        return 0;
    });
}

int32_t AE_GetStates(int32_t player)
{
    return WithPlayer(player, -1, [](TDSPlayer& p) { return static_cast<int32_t>(p.Status()); });
}

// Here 0 is also the failure value, so it can mean a bad index as well as a duration of 0.
int32_t AE_GetFileDuration(int32_t player)
{
    return WithPlayer(player, 0, [](TDSPlayer& p) { return static_cast<int32_t>(p.FileDuration()); });
}

int32_t AE_GetPosition(int32_t player)
{
    return WithPlayer(player, 0, [](TDSPlayer& p) { return static_cast<int32_t>(p.Position()); });
}

int32_t AE_SetPosition(int32_t player, int32_t ms)
{
    return WithPlayer(player, -1, [&](TDSPlayer& p) {
        p.SetPosition(static_cast<uint32_t>(ms));
        return 0;
    });
}

// Only the low byte reaches the player: 256 arrives as 0, and -1 as 255.
int32_t AE_SetVolume(int32_t player, int32_t volume)
{
    return WithPlayer(player, -1, [&](TDSPlayer& p) {
        p.SetVolume(static_cast<uint8_t>(volume));
        return 0;
    });
}

int32_t AE_GetVolume(int32_t player)
{
    return WithPlayer(player, -1, [](TDSPlayer& p) { return p.Volume(); });
}

int32_t AE_SelectDevice(int32_t player, int32_t device)
{
    return WithPlayer(player, -1, [&](TDSPlayer& p) {
        const int32_t d = static_cast<uint8_t>(device);
        if (d >= DeviceCatalog::Count())
            return -1;
        // Emptied first, so that a set left by AE_SelectDeviceList does not stay beside the single
        // index.
        p.SetDeviceSet(0);
        p.SetDeviceIndex(d);
        return 0;
    });
}

int32_t AE_SelectDeviceList(int32_t player, int32_t mask)
{
    return WithPlayer(player, -1, [&](TDSPlayer& p) {
        // Only the low 16 bits are read, so lines past index 15 cannot be chosen through the mask.
        const uint32_t bits = static_cast<uint32_t>(mask) & 0xFFFFu;
        uint32_t set = 0;
        // Drops bits that have no device line: with three lines, mask 0x0B becomes 0x03. The limit
        // of 31 keeps the shift defined, as shifting a 32-bit value by 32 is not. The call returns
        // 0 even when no bit is left.
        for (int b = 0; b < DeviceCatalog::Count() && b <= 31; ++b)
            if (bits & (1u << b))
                set |= 1u << b;
        p.SetDeviceSet(set);
        return 0;
    });
}

int32_t AE_SetPan(int32_t player, int32_t pan)
{
    return WithPlayer(player, -1, [&](TDSPlayer& p) {
        p.SetPan(static_cast<uint8_t>(pan));
        return 0;
    });
}

int32_t AE_GetVU(int32_t player, int32_t channel)
{
    return WithPlayer(player, 0, [&](TDSPlayer& p) -> int32_t {
        // Even channel numbers read channel 0 and odd ones channel 1, so no channel number is
        // refused.
        const int c = static_cast<uint8_t>(channel) & 1;
        const uint8_t pan = p.Pan();
        // A channel that the pan setting mutes reads 0 whatever the meter holds: pan 0 passes
        // channel 0, pan 1 passes channel 1, and pan 2 passes both. Other pan values read 0 on
        // both.
        const bool passes = (pan == 0 && c == 0) || (pan == 1 && c == 1) || pan == 2;
        return passes ? p.GetVULevel(c) : 0;
    });
}

// The mode picks what happens when the fade ends. An unknown mode starts no fade and still returns
// 0.
int32_t AE_FadePlay(int32_t player, int32_t from, int32_t to, int32_t time, int32_t mode)
{
    return WithPlayer(player, -1, [&](TDSPlayer& p) {
        const auto t = static_cast<uint32_t>(time);
        switch (mode) {
        case 0:
            p.StartFade(t, from, to, ambrel::FadeEnd::None);
            break;
        case 1:
            p.StartFade(t, from, to, ambrel::FadeEnd::Pause);
            break;
        case 2:
            p.StartFade(t, from, to, ambrel::FadeEnd::JumpToEnd);
            break;
        default:
            break;
        }
        return 0;
    });
}

int32_t AE_GetDeviceList(char* buffer)
{
    return Guarded(-1, [&]() -> int32_t {
        if (buffer)
            DeviceCatalog::CopyText(buffer, static_cast<std::size_t>(DeviceListBytes));
        // The index of the last line, not the number of lines: four lines give 3, and an empty
        // list gives -1. A null buffer skips the copy, so a caller can ask for this number alone.
        return DeviceCatalog::Count() - 1;
    });
}

const char* AE_GetDeviceListVB(void)
{
    // One string serves every call: the returned pointer belongs to the library, and the next call
    // may invalidate it, so callers copy the text and do not free it.
    static auto* text = new std::string();
    try {
        *text = DeviceCatalog::Text();
    } catch (...) {
        text->clear();
    }
    return text->c_str();
}

int32_t AE_RegistryFilter(const char* folder)
{
    return Guarded(0, [&]() -> int32_t {
        // Decoders are installed with the system's plugin packages; nothing to register.
        const std::string copy = Copy(folder);
        (void)copy;
        return 0;
    });
}

} // extern "C"
