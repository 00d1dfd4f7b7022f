#pragma once
#include "e2e/ConsoleRun.h"
#include "engine/core/Json.h"
#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Testing {

inline std::string ReadAllText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a data folder holds once the whole map is completed and the last sub-level's trees are
// all down, so that its all-levels-completed window opens at once.
struct FinishedMap {
    std::string FirstSubLevel, LastSubLevel;
    std::string Error;  // empty when the folder was made
};

inline FinishedMap WriteFinishedMapSave(const std::filesystem::path& scratch, const std::filesystem::path& data) {
    FinishedMap out;
    auto probe = ConsoleRun::Play(scratch, {"state"});
    if (probe.ExitCode != 0 || probe.Answers.empty()) {
        out.Error = "the probe run failed: " + probe.Stderr;
        return out;
    }
    const auto& levels = probe.Answers[0]["state"]["map"]["levels"];
    Engine::Json record = {{"CompletedLevelIds", Engine::Json::array()}, {"CompletedSubLevelIds", Engine::Json::array()}};
    for (auto& l : levels) {
        record["CompletedLevelIds"].push_back(l["id"]);
        for (auto& s : l["subLevels"]) {
            if (out.FirstSubLevel.empty()) out.FirstSubLevel = s["id"];
            record["CompletedSubLevelIds"].push_back(s["id"]);
            out.LastSubLevel = s["id"];
        }
    }
    Engine::Json save = {{"Items", {{{"Key", "LevelProgressService"}, {"Value", record.dump()}}}}};
    std::filesystem::create_directories(data);
    WriteFile(data / "timbercrew.save", save.dump());
    // A short run writes the last sub-level's file; its trees are then felled in it.
    auto first = ConsoleRun::Play(data, {"advance 3", "save"});
    const auto levelFile = data / (out.LastSubLevel + ".json");
    if (first.ExitCode != 0 || !std::filesystem::exists(levelFile)) {
        out.Error = "no level file for " + out.LastSubLevel + ": " + first.Stderr;
        return out;
    }
    Engine::Json level = Engine::Json::parse(ReadAllText(levelFile), nullptr, false);
    if (!level.is_object() || !level.contains("Trees")) {
        out.Error = "the level file of " + out.LastSubLevel + " has no trees";
        return out;
    }
    for (auto& t : level["Trees"]) t["Health"] = 0.0;
    level["ChoppedTrees"] = Engine::Json::array();
    level["TruncatedTrees"] = Engine::Json::array();
    WriteFile(levelFile, level.dump());
    return out;
}

}  // namespace Testing
