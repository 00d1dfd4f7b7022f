#pragma once
#include "engine/core/Json.h"

#include <string>
#include <vector>

namespace Services::LevelProgress {

// The saved progress: completed ids, in no defined order.
struct LevelProgressServiceData {
    std::vector<std::string> CompletedLevelIds;
    std::vector<std::string> CompletedSubLevelIds;
    // A completed sub-level whose completion reward is not taken yet; empty when none.
    std::string UnrewardedSubLevelId;
    ENGINE_JSON_RECORD(LevelProgressServiceData, CompletedLevelIds, CompletedSubLevelIds, UnrewardedSubLevelId)
};

}  // namespace Services::LevelProgress
