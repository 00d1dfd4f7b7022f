#pragma once
#include "engine/core/Json.h"
#include "support/Files.h"

#include <filesystem>

namespace Testing {

// A save of a company at `level` with the first three sub-levels completed and `coins` coins
// (its player accepted the terms of use long ago).
inline void WriteCompanySave(const std::filesystem::path& data, int level, double coins) {
    auto record = [](const Engine::Json& j) { return j.dump(); };
    Engine::Json items = Engine::Json::array(
        {{{"Key", "LevelProgressService"},
          {"Value", record({{"CompletedLevelIds", Engine::Json::array()},
                            {"CompletedSubLevelIds", {"c1-s1", "c1-s2", "c1-s3"}}})}},
         {{"Key", "Company"}, {"Value", record({{"Level", level}, {"Xp", 0}})}},
         {{"Key", "coins"}, {"Value", record({{"Amount", coins}})}},
         {{"Key", "terms_privacy_accepted"}, {"Value", "True"}}});
    std::filesystem::create_directories(data);
    WriteFile(data / "timbercrew.save", Engine::Json{{"Items", items}}.dump());
}

inline void WriteLevelFiveSave(const std::filesystem::path& data, double coins) { WriteCompanySave(data, 5, coins); }

}  // namespace Testing
