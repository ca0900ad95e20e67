// From the start of the console's process to its splash on the screen (the first window the X
// server maps), beside a bare Qt window's start on the same display. It needs an X server
// (DISPLAY; xvfb-run serves). Each run starts the program afresh in a program folder of its
// own and ends it once the window is mapped: build/bin/bench_startup
#include "BenchRun.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Folder
{
    fs::path path;
    Folder()
    {
        char name[] = "/tmp/halvista-startup-XXXXXX";
        if (mkdtemp(name))
            path = name;
    }
    ~Folder()
    {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
};

// A copy of the built program beside its audio library, with an empty data folder.
bool LayProgram(const fs::path& built, const fs::path& folder)
{
    std::error_code error;
    const fs::path bin = built.parent_path();
    fs::create_directories(folder / "data", error);
    for (const char* file : {"halvista", "libambrel.so"})
        fs::copy_file(bin / file, folder / file, fs::copy_options::overwrite_existing, error);
    return !error;
}

// Seconds from the spawn of program to the first window the server maps; negative on failure.
double SecondsToFirstMap(const fs::path& program)
{
    // The server may still be cleaning up after the last run's program: try again a little.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    for (int attempt = 0; xcb_connection_has_error(connection) && attempt < 50; ++attempt) {
        xcb_disconnect(connection);
        usleep(20'000);
        connection = xcb_connect(nullptr, nullptr);
    }
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> owner(connection, xcb_disconnect);
    if (xcb_connection_has_error(connection))
        return -1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        return -1;
    }

    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    double seconds = -1;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (seconds < 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        if (seconds < 0 && (xcb_connection_has_error(connection) || poll(&fd, 1, 100) < 0))
            break;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return seconds;
}

fs::path OwnFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

void Measure(benchmark::State& state, const fs::path& program)
{
    for (auto _ : state) {
        const double seconds = SecondsToFirstMap(program);
        if (seconds < 0) {
            state.SkipWithError("no window was mapped (is DISPLAY an X server?)");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

static void BM_ConsoleSplash(benchmark::State& state)
{
    Folder folder;
    if (folder.path.empty() || !LayProgram(OwnFolder() / "halvista", folder.path)) {
        state.SkipWithError("cannot lay the program folder");
        return;
    }
    Measure(state, folder.path / "halvista");
}
BENCHMARK(BM_ConsoleSplash)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(halvista::bench::FullOr(5, 1))
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true);

static void BM_BareQtWindow(benchmark::State& state)
{
    Measure(state, OwnFolder() / "bench_bare_window");
}
BENCHMARK(BM_BareQtWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(halvista::bench::FullOr(5, 1))
    ->Repetitions(halvista::bench::Repeats(9))
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    // The programs must show on the X server, not offscreen.
    unsetenv("QT_QPA_PLATFORM");
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs an X server: run it under xvfb-run -a\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
