// The game's window as a player starts it, under the display of the bench (or a virtual one of
// xvfb-run when there is none): how soon the first frame shows, and what a frame costs the CPU.
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

struct WindowRun {
    double FirstFrameMs = -1;
    long Frames = 0;
    double CpuSeconds = 0;
    std::string Output;
};

// Runs the game for `seconds` in a window of 1280x720 and reads its log.
bool RunWindow(const std::filesystem::path& dir, double seconds, WindowRun& run, std::string& error) {
    const char* display = std::getenv("DISPLAY");
    std::string command;
    if (!display || !*display) command = "xvfb-run -a -s '-screen 0 1280x720x24' ";
    command += std::string("'") + TIMBERCREW_BINARY + "' --data-dir '" + dir.string() +
               "' --window 1280x720 --log --seconds " + std::to_string(seconds) + " 2>&1";
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot start the game";
        return false;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        run.Output += s;
        if (auto at = s.find("First window frame "); at != std::string::npos)
            run.FirstFrameMs = std::atof(s.c_str() + at + 19);
        if (auto at = s.find("Drew "); at != std::string::npos) run.Frames = std::atol(s.c_str() + at + 5);
    }
    const int status = pclose(pipe);
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    auto secondsOf = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    run.CpuSeconds = secondsOf(after.ru_utime) - secondsOf(before.ru_utime) + secondsOf(after.ru_stime) -
                     secondsOf(before.ru_stime);
    if (status != 0 || run.FirstFrameMs < 0 || run.Frames <= 0) {
        error = "the window did not open (exit status " + std::to_string(status) + "): " +
                run.Output.substr(run.Output.size() > 600 ? run.Output.size() - 600 : 0);
        return false;
    }
    return true;
}

// From the kernel's start of the process to the first frame on the screen (the goal: 150 ms).
void BM_FirstWindowFrame(benchmark::State& state) {
    const auto dir = Bench::DiskFolder("first-frame");
    std::vector<double> firsts;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        WindowRun run;
        std::string error;
        if (!RunWindow(dir, 0.5, run, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        firsts.push_back(run.FirstFrameMs);
        state.SetIterationTime(run.FirstFrameMs / 1000);
    }
    std::sort(firsts.begin(), firsts.end());
    state.counters["first_frame_ms_min"] = firsts.front();
    state.counters["first_frame_ms_median"] = firsts[firsts.size() / 2];
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstWindowFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The CPU a drawn 1280x720 frame costs, all threads of the process (the GL driver's too) and the
// game's simulation included; on a renderer of the CPU the goal is 60 ms.
void BM_WindowFrameCpu(benchmark::State& state) {
    const auto dir = Bench::DiskFolder("window-frame");
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        WindowRun run;
        std::string error;
        if (!RunWindow(dir, 8, run, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(run.CpuSeconds / double(run.Frames));
        state.counters["frames"] = double(run.Frames);
        state.counters["software_lighting"] = run.Output.find("draws on the CPU") != std::string::npos ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowFrameCpu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
