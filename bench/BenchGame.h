#pragma once
// The real game as the benches start it: a data folder on disk and a seeded host.
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace Bench {

// Every bench has a data folder of its own, named after it, made empty when the bench starts:
// nothing one bench left behind is read or overwritten by another. On disk beside the build,
// not in a memory-backed temporary folder: saves pay for the disk.
inline std::filesystem::path DiskFolder(const std::string& name) {
    auto dir = std::filesystem::current_path() / ("timbercrew-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A bench's own data folder for as long as the bench runs.
struct DataFolder {
    std::filesystem::path Path;
    explicit DataFolder(const std::string& name) : Path(DiskFolder(name)) {}
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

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
