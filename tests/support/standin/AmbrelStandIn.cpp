// A stand-in for libambrel.so with the same exports, for timing tests of the console.
// It plays nothing: it follows a small script and logs every call with a timestamp.
//
// Script (AMBREL_STANDIN_SCRIPT, else ambrel-standin.script beside this library), one
// statement a line, "#" starts a comment:
//   players <n>                       players AE_Init makes at most (default 6)
//   device <description>              one output device, listed as "(<n>) <description>"
//   file <path|*> <duration ms> [rc]  what AE_Open gives for a path ("*": any path)
//   result <AE_Name> <value>          the value a function returns, whatever else happens
//   vu <level>                        what AE_GetVU reads
//   clock <path>                      read the time (ms) from this file at every call
// Log (AMBREL_STANDIN_LOG, else ambrel-standin.log beside this library): one line a call,
//   <ms>\t<AE_Name>\t<arguments, tab-separated>\t=<result>
// The time is the clock file, else the tick source a test hands to
// AmbrelStandIn_SetTickSource, else milliseconds since the library was loaded.
// Files not named by the script open with -103 and leave the player as it was.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// C linkage keeps the names unmangled for dlsym, and default visibility exports them even from a
// build that hides symbols.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The most AE_GetDeviceList writes, closing NUL included. It is told no buffer size, so its caller
// must provide this much.
constexpr int kDeviceListBytes = 4096;
constexpr int kMaxPlayers = 6;

// The values AE_GetStates returns. Any state but sUnOpend means that a file is loaded.
enum Status {
    sUnOpend = 0,
    sOpened = 1,
    sPlaying = 2,
    sPaused = 3,
    sStopped = 4,
    sEnded = 5
};

// An openResult of 0 lets the file open; any other value is what AE_Open returns instead.
struct FileRule
{
    std::int32_t durationMs = 0;
    std::int32_t openResult = 0;
};

struct Script
{
    int players = kMaxPlayers;
    std::vector<std::string> devices;
    std::map<std::string, FileRule> files;
    std::map<std::string, std::int32_t> results;
    std::int32_t vu = 0;
    std::string clockPath;
};

// While playing, the position is basePos plus the ticks since playStart; in any other state it is
// basePos alone. fileName is the name last set and openedFile the one loaded, so they differ
// between AE_SetFileName and a successful AE_Open.
struct Player
{
    std::string fileName;
    std::string openedFile;
    std::int32_t duration = 0;
    int status = sUnOpend;
    std::int64_t basePos = 0;
    std::uint32_t playStart = 0;
    std::int32_t volume = 100;
    std::int32_t pan = 2;
    std::int32_t device = 0;
};

Script g_script;
bool g_scriptRead = false;
std::vector<Player> g_players;
// Set by the first AE_Init that makes a player and kept through AE_Free. Until then the device
// list is empty and AE_SelectDevice fails.
bool g_listBuilt = false;
// Owns the text whose pointer AE_GetDeviceListVB hands out, so it has to outlive that call.
std::string g_listVB;
std::uint32_t (*g_tickSource)() = nullptr;
const auto g_loaded = std::chrono::steady_clock::now();

// Asks the loader which file holds this very function: from /tmp/x/libambrel.so it makes /tmp/x/
// plus the name. If the loader can't tell, the bare name is used, relative to the working
// directory.
std::string Beside(const char* fileName)
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Beside), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const auto slash = path.rfind('/');
        return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + fileName;
    }
    return fileName;
}

std::string ScriptPath()
{
    const char* env = std::getenv("AMBREL_STANDIN_SCRIPT");
    // A variable set to an empty text counts as unset.
    return env && *env ? env : Beside("ambrel-standin.script");
}

std::string LogPath()
{
    const char* env = std::getenv("AMBREL_STANDIN_LOG");
    return env && *env ? env : Beside("ambrel-standin.log");
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void ReadScript()
{
    // Starts from the defaults, so nothing of an earlier script stays behind. The flag is set even
    // if the file can't be opened; the defaults then hold until the next AE_Init.
    g_script = Script{};
    g_scriptRead = true;
    std::ifstream in(ScriptPath());
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "players") {
            words >> g_script.players;
        } else if (keyword == "device") {
            std::string rest;
            // Takes the rest of the line, since a description may contain spaces.
            std::getline(words, rest);
            g_script.devices.push_back(Trim(rest));
        } else if (keyword == "file") {
            std::string path;
            FileRule rule;
            // The path is read as one word, so a path with a space in it can only be matched by
            // the "*" rule.
            words >> path >> rule.durationMs;
            if (!(words >> rule.openResult))
                rule.openResult = 0;
            // A later line for the same path replaces the earlier one.
            g_script.files[path] = rule;
        } else if (keyword == "result") {
            std::string name;
            std::int32_t value = 0;
            words >> name >> value;
            g_script.results[name] = value;
        } else if (keyword == "vu") {
            words >> g_script.vu;
        } else if (keyword == "clock") {
            std::string rest;
            std::getline(words, rest);
            g_script.clockPath = Trim(rest);
        }
    }
}

// Lets a function called before AE_Init find the script's values. It comes before Now(), which
// takes the clock file's path from the script.
void EnsureScript()
{
    if (!g_scriptRead)
        ReadScript();
}

// Falls through to the next source when the clock file can't be read. The time is cut to 32 bits
// and so wraps after about 49.7 days, which PositionAt() allows for.
std::uint32_t Now()
{
    if (!g_script.clockPath.empty()) {
        std::ifstream in(g_script.clockPath);
        std::uint64_t ms = 0;
        if (in >> ms)
            return static_cast<std::uint32_t>(ms);
    }
    if (g_tickSource)
        return g_tickSource();
    const auto elapsed = std::chrono::steady_clock::now() - g_loaded;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::string Quote(const char* text)
{
    return std::string("\"") + (text ? text : "") + "\"";
}

// Applies a scripted result, writes the log line and hands the result back.
std::int32_t Done(const char* name, std::uint32_t at, const std::string& args, std::int32_t result)
{
    // Runs after the caller has changed its player, so a scripted value alters only what is
    // returned and logged: with "result AE_Play -1" the player still starts.
    const auto forced = g_script.results.find(name);
    if (forced != g_script.results.end())
        result = forced->second;
    // Opened and closed for each line, so a test can read a call as soon as it returns. If the log
    // can't be opened, the line is dropped and the call goes on.
    if (FILE* log = std::fopen(LogPath().c_str(), "a")) {
        std::fprintf(log, "%u\t%s%s%s\t=%d\n", at, name, args.empty() ? "" : "\t", args.c_str(), result);
        std::fclose(log);
    }
    return result;
}

std::string Args(std::initializer_list<std::int64_t> values)
{
    std::string text;
    for (std::int64_t value : values) {
        if (!text.empty())
            text += '\t';
        text += std::to_string(value);
    }
    return text;
}

// Null for an index outside the players made, which includes any index before AE_Init or after
// AE_Free. The pointer holds only until either of them runs again.
Player* At(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(g_players.size()))
        return nullptr;
    return &g_players[static_cast<std::size_t>(index)];
}

// Works out the position without changing the player, so a file played to its end stays at its
// duration with the state still sPlaying until AE_GetStates is called.
std::int64_t PositionAt(const Player& player, std::uint32_t now)
{
    if (player.status != sPlaying)
        return player.basePos;
    // The unsigned difference survives a wrap of the tick: from 4294967290 to 10 it gives 16 ms.
    const std::int64_t position = player.basePos + static_cast<std::uint32_t>(now - player.playStart);
    return std::min<std::int64_t>(position, player.duration);
}

std::string DeviceListText()
{
    std::string text;
    for (std::size_t i = 0; i < g_script.devices.size(); ++i) {
        // The list counts from 1 while AE_SelectDevice counts from 0: "(1)" is device 0.
        const std::string line = "(" + std::to_string(i + 1) + ") " + g_script.devices[i] + "\r\n";
        if (text.size() + line.size() + 1 > static_cast<std::size_t>(kDeviceListBytes))
            break; // whole lines only, and room for the NUL
        text += line;
    }
    return text;
}

} // namespace

// Test control, not part of the library's face: the tick the stand-in reads its time from.
STANDIN_EXPORT void AmbrelStandIn_SetTickSource(std::uint32_t (*source)())
{
    g_tickSource = source;
}

STANDIN_EXPORT std::int32_t AE_Init(std::int32_t count)
{
    // Read again at every AE_Init, so a test can change the script between two of them.
    ReadScript();
    const std::uint32_t at = Now();
    // The smallest limit wins: a request for 8 with "players 4" makes 4. The next line raises a
    // negative number from the script to 0 and replaces all earlier players.
    const int made = count <= 0 ? 0 : std::min({count, kMaxPlayers, g_script.players});
    g_players.assign(static_cast<std::size_t>(std::max(made, 0)), Player{});
    if (made > 0)
        g_listBuilt = true;
    return Done("AE_Init", at, Args({count}), made);
}

STANDIN_EXPORT std::int32_t AE_Free()
{
    EnsureScript();
    const std::uint32_t at = Now();
    g_players.clear();
    return Done("AE_Free", at, {}, 0);
}

STANDIN_EXPORT std::int32_t AE_SetFileName(std::int32_t index, const char* path)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    // Only notes the name; a file already loaded stays and plays on until AE_Open.
    if (player)
        player->fileName = path ? path : "";
    return Done("AE_SetFileName", at, std::to_string(index) + "\t" + Quote(path), player ? 0 : -1);
}

STANDIN_EXPORT std::int32_t AE_Open(std::int32_t index)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    if (!player)
        return Done("AE_Open", at, Args({index}), -1);
    // Opening the file already loaded succeeds without touching state or position, so it neither
    // rewinds nor stops it.
    if (player->status != sUnOpend && player->openedFile == player->fileName)
        return Done("AE_Open", at, Args({index}), 0);
    // An exact path goes before the "*" rule.
    auto rule = g_script.files.find(player->fileName);
    if (rule == g_script.files.end())
        rule = g_script.files.find("*");
    if (rule == g_script.files.end())
        return Done("AE_Open", at, Args({index}), -103);
    if (rule->second.openResult != 0) {
        // Results from -103 to -101 leave the player as it was, even playing; any other failure,
        // such as -104 or -1, unloads its file.
        if (rule->second.openResult < -103 || rule->second.openResult > -101) {
            player->openedFile.clear();
            player->status = sUnOpend;
            player->duration = 0;
            player->basePos = 0;
        }
        return Done("AE_Open", at, Args({index}), rule->second.openResult);
    }
    // Replaces whatever was loaded, even while it played, and waits at the start for AE_Play.
    player->openedFile = player->fileName;
    player->duration = rule->second.durationMs;
    player->status = sOpened;
    player->basePos = 0;
    return Done("AE_Open", at, Args({index}), 0);
}

STANDIN_EXPORT std::int32_t AE_Play(std::int32_t index)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    // A player already playing is left alone, because a new playStart would throw away the time
    // played so far. Without an open file nothing starts, yet the result is still 0.
    if (player && player->status != sUnOpend && player->status != sPlaying) {
        // Only an ended file starts over; a paused or stopped one goes on from basePos.
        if (player->status == sEnded)
            player->basePos = 0;
        player->status = sPlaying;
        player->playStart = at;
    }
    return Done("AE_Play", at, Args({index}), player ? 0 : -1);
}

namespace {
// Pause and stop differ only in the state they leave; both keep the position. With basePos 1000, a
// start at tick 5000 and a halt at 5300, basePos becomes 1300.
std::int32_t Halt(const char* name, std::int32_t index, int status)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    if (player && player->status == sPlaying) {
        // Must come before the state changes, since PositionAt() counts the elapsed time only
        // while the state is sPlaying.
        player->basePos = PositionAt(*player, at);
        player->status = status;
    }
    return Done(name, at, Args({index}), player ? 0 : -1);
}
} // namespace

STANDIN_EXPORT std::int32_t AE_Pause(std::int32_t index)
{
    return Halt("AE_Pause", index, sPaused);
}

STANDIN_EXPORT std::int32_t AE_Stop(std::int32_t index)
{
    return Halt("AE_Stop", index, sStopped);
}

STANDIN_EXPORT std::int32_t AE_Close(std::int32_t index)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    if (player) {
        // fileName and the volume stay, so AE_Open can load the same file again without a new
        // AE_SetFileName.
        player->openedFile.clear();
        player->status = sUnOpend;
        player->duration = 0;
        player->basePos = 0;
    }
    return Done("AE_Close", at, Args({index}), player ? 0 : -1);
}

STANDIN_EXPORT std::int32_t AE_GetStates(std::int32_t index)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    if (!player)
        return Done("AE_GetStates", at, Args({index}), -1);
    // The one place where playing turns into ended: the end is noticed when the state is asked
    // for, not when it passes.
    if (player->status == sPlaying && PositionAt(*player, at) >= player->duration) {
        player->basePos = player->duration;
        player->status = sEnded;
    }
    return Done("AE_GetStates", at, Args({index}), player->status);
}

STANDIN_EXPORT std::int32_t AE_GetFileDuration(std::int32_t index)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    // An unknown player gives 0 here and in AE_GetPosition, not -1.
    return Done("AE_GetFileDuration", at, Args({index}), player ? player->duration : 0);
}

STANDIN_EXPORT std::int32_t AE_GetPosition(std::int32_t index)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    return Done("AE_GetPosition", at, Args({index}), player ? static_cast<std::int32_t>(PositionAt(*player, at)) : 0);
}

STANDIN_EXPORT std::int32_t AE_SetPosition(std::int32_t index, std::int32_t ms)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    if (player) {
        // Kept within the file; with none open the duration is 0 and so is the position.
        player->basePos = std::clamp<std::int64_t>(ms, 0, player->duration);
        // Restarts the count, or the time played before the seek would be added to the new
        // position.
        player->playStart = at;
        // Leaving sEnded makes the next AE_Play go on from the new position instead of rewinding
        // to 0.
        if (player->status == sEnded)
            player->status = sStopped;
    }
    return Done("AE_SetPosition", at, Args({index, ms}), player ? 0 : -1);
}

STANDIN_EXPORT std::int32_t AE_SetVolume(std::int32_t index, std::int32_t volume)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    if (player)
        player->volume = std::min(volume & 0xFF, 100);
    return Done("AE_SetVolume", at, Args({index, volume}), player ? 0 : -1);
}

STANDIN_EXPORT std::int32_t AE_GetVolume(std::int32_t index)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    return Done("AE_GetVolume", at, Args({index}), player ? player->volume : -1);
}

STANDIN_EXPORT std::int32_t AE_SelectDevice(std::int32_t index, std::int32_t device)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    // Only the low byte counts here too, so 256 selects device 0.
    const std::int32_t wanted = device & 0xFF;
    const bool listed = g_listBuilt && wanted < static_cast<std::int32_t>(g_script.devices.size());
    if (player && listed)
        player->device = wanted;
    return Done("AE_SelectDevice", at, Args({index, device}), player && listed ? 0 : -1);
}

STANDIN_EXPORT std::int32_t AE_SelectDeviceList(std::int32_t index, std::int32_t mask)
{
    EnsureScript();
    const std::uint32_t at = Now();
    // The mask is logged but not applied to the player.
    return Done("AE_SelectDeviceList", at, Args({index, mask}), At(index) ? 0 : -1);
}

STANDIN_EXPORT std::int32_t AE_SetPan(std::int32_t index, std::int32_t pan)
{
    EnsureScript();
    const std::uint32_t at = Now();
    Player* player = At(index);
    if (player)
        player->pan = pan & 0xFF;
    return Done("AE_SetPan", at, Args({index, pan}), player ? 0 : -1);
}

STANDIN_EXPORT std::int32_t AE_GetVU(std::int32_t index, std::int32_t channel)
{
    EnsureScript();
    const std::uint32_t at = Now();
    // Gives the same level for any channel, whether or not the player is playing.
    return Done("AE_GetVU", at, Args({index, channel}), At(index) ? g_script.vu : 0);
}

#ifndef AMBREL_STANDIN_WITHOUT_FADE
// Logs the request without moving the volume or starting playback. A build that defines
// AMBREL_STANDIN_WITHOUT_FADE has no such symbol, so looking it up fails.
STANDIN_EXPORT std::int32_t AE_FadePlay(std::int32_t index, std::int32_t from, std::int32_t to, std::int32_t timeMs,
                                        std::int32_t mode)
{
    EnsureScript();
    const std::uint32_t at = Now();
    return Done("AE_FadePlay", at, Args({index, from, to, timeMs, mode}), At(index) ? 0 : -1);
}
#endif

STANDIN_EXPORT std::int32_t AE_GetDeviceList(char* buffer)
{
    EnsureScript();
    const std::uint32_t at = Now();
    const std::string text = g_listBuilt ? DeviceListText() : std::string();
    // The extra byte copies the closing NUL. With a null buffer the caller still gets the result.
    if (buffer)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    const std::int32_t count = g_listBuilt ? static_cast<std::int32_t>(g_script.devices.size()) : 0;
    // Returns the highest device index rather than a count: 2 for three devices, -1 for none.
    return Done("AE_GetDeviceList", at, {}, count - 1);
}

STANDIN_EXPORT const char* AE_GetDeviceListVB()
{
    EnsureScript();
    const std::uint32_t at = Now();
    g_listVB = g_listBuilt ? DeviceListText() : std::string();
    // The scripted result shows only in the log, as this function returns the text.
    Done("AE_GetDeviceListVB", at, {}, 0);
    // The pointer holds until the next call, which rebuilds the text.
    return g_listVB.c_str();
}

// Only logs the folder; the result is 0 unless the script sets another.
STANDIN_EXPORT std::int32_t AE_RegistryFilter(const char* folder)
{
    EnsureScript();
    const std::uint32_t at = Now();
    return Done("AE_RegistryFilter", at, Quote(folder), 0);
}
