// The debug switch in the settings file beside the library: with it, the pipeline opened last
// is kept as exactly one DOT file; without it nothing is written. Each case loads a fresh
// copy of the library from its own program folder in a child process, as the switch is read at load.
#include "TestAudio.h"
#include "TestDevices.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace ambrel::test;

namespace {

std::set<std::string> DotFiles(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".dot")
            names.insert(e.path().filename().string());
    return names;
}

fs::path BuiltLibrary()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "libambrel.so";
}

// In the child: load the copy, open two files, report the DOT files after each open.
[[noreturn]] void RunChild(const fs::path& library, const fs::path& dots, const std::string& a, const std::string& b)
{
    TestDevices::Install({"Speaker A"});
    void* h = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        _exit(90);
    auto init = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(h, "AE_Init"));
    auto setName = reinterpret_cast<int32_t (*)(int32_t, const char*)>(dlsym(h, "AE_SetFileName"));
    auto open = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(h, "AE_Open"));
    auto freeAll = reinterpret_cast<int32_t (*)()>(dlsym(h, "AE_Free"));
    if (init(1) != 1)
        _exit(91);
    setName(0, a.c_str());
    if (open(0) != 0)
        _exit(92);
    const auto first = DotFiles(dots);
    setName(0, b.c_str());
    if (open(0) != 0)
        _exit(93);
    const auto second = DotFiles(dots);
    freeAll();
    // 0: nothing written; 1: one file each time, the second replacing the first.
    if (first.empty() && second.empty())
        _exit(0);
    if (first.size() == 1 && second.size() == 1 && first != second) {
        std::ifstream in(dots / *second.begin());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        _exit(text.find("digraph") != std::string::npos && text.find("GstAudioPanorama") != std::string::npos ? 1 : 94);
    }
    _exit(95);
}

} // namespace

TEST(DebugDump, OneCurrentGraphFileOnlyWhileTheSwitchIsSet)
{
    struct Case
    {
        const char* what;
        const char* settings; // nullptr: no settings file
        int expected;
    };
    const Case cases[] = {
        {"Debug=1", "[common]\r\nDebug=1\r\n", 1}, {"hexadecimal", "[COMMON]\nDEBUG=0x2\n", 1},
        {"Debug=0", "[common]\nDebug=0\n", 0},     {"not a number", "[common]\nDebug=on\n", 0},
        {"no settings file", nullptr, 0},
    };
    TestAudio::Tone tone;
    tone.frames = 4410;
    const std::string a = TestAudio::Wav("dump-a.wav", tone);
    const std::string b = TestAudio::Wav("dump-b.wav", tone);
    int n = 0;
    for (const auto& c : cases) {
        const fs::path program = fs::path(TestAudio::Folder()) / ("program" + std::to_string(n));
        const fs::path dots = fs::path(TestAudio::Folder()) / ("dots" + std::to_string(n++));
        fs::create_directories(program);
        fs::create_directories(dots);
        fs::copy_file(BuiltLibrary(), program / "libambrel.so");
        if (c.settings)
            std::ofstream(program / "libambrel.ini", std::ios::binary) << c.settings;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("GST_DEBUG_DUMP_DOT_DIR", dots.c_str(), 1);
            RunChild(program / "libambrel.so", dots, a, b);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), c.expected) << c.what;
    }
}
