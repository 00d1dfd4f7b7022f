#pragma once
// The real game as the benches start it: a data folder on disk and a seeded host.
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace Bench {

// On disk beside the build, not in a memory-backed temporary folder: saves pay for the disk.
inline std::filesystem::path DiskFolder(const std::string& name) {
    auto dir = std::filesystem::current_path() / ("timbercrew-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Starts the game in `dir` with seed 7 and the log off; false (the bench skipped) on failure.
inline bool StartHost(App::GameHost& host, const std::filesystem::path& dir, benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    App::GameHost::Options options;
    options.DataDir = dir;
    options.ContentDir = Content::GameContent::DefaultDirectory();
    options.Seed = 7;
    options.HasSeed = true;
    std::string error;
    if (host.Start(options, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

}  // namespace Bench
