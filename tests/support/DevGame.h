#pragma once
#include "app/GameHost.h"
#include "game/content/GameContent.h"

#include <cstdint>
#include <filesystem>

namespace Testing {

// A development game on the shipped content in `dir`, seeded so a run repeats exactly.
inline App::GameHost::Options DevGameOptions(const std::filesystem::path& dir, uint64_t seed) {
    App::GameHost::Options options;
    options.DataDir = dir;
    options.ContentDir = Content::GameContent::DefaultDirectory();
    options.Dev = true;
    options.HasSeed = true;
    options.Seed = seed;
    return options;
}

}  // namespace Testing
