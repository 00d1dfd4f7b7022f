/*
 * Decides which sub-level the player lands in and carries out the start-up in order. Start only
 * launches the Boot routine; Boot asks ChooseSubLevel for a map entry, initializes the services,
 * and then waits for the gameplay scenes before it lets the boot scene go. When there is nothing
 * to open, it logs an error and stops, with the boot scene still loaded.
 */
#include "game/boot/GameLoader.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/boot/SceneLoader.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/variables/ServicesInit.h"

namespace Menu {

using Services::LevelProgress::LevelProgressState;

const Data::MapSubLevel* GameLoader::ChooseSubLevel(const Data::MapLevelsList& levels,
                                                    Services::LevelProgress::LevelProgressService& progress) {
    // A reward not taken yet: that sub-level opens again and shows its level-completed window.
    if (const std::string& unrewarded = progress.UnrewardedSubLevelId(); !unrewarded.empty())
        for (const Data::MapLevel* level : levels.Levels)
            for (const Data::MapSubLevel* sub : level->SubLevels)
                if (sub->Id == unrewarded && !sub->IsLast() &&
                    progress.GetSubLevelProgressState(*sub) == LevelProgressState::Completed)
                    return sub;
    // Ends as the final sub-level in map order, or stays null when the map holds none, which Boot
    // reports.
    const Data::MapSubLevel* last = nullptr;
    for (const Data::MapLevel* level : levels.Levels) {
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            last = sub;
            if (progress.GetSubLevelProgressState(*sub) == LevelProgressState::InProgress) return sub;
        }
    }
    return last;
}

void GameLoader::Start() { StartRoutine(Boot()); }

Engine::Routine GameLoader::Boot() {
    const Data::MapSubLevel* chosen = nullptr;
    if (_allLevels && _levelProgressService) chosen = ChooseSubLevel(*_allLevels, *_levelProgressService);
    if (!chosen) {
        Engine::Log::Error("The map has no sub-level to open");
        co_return;
    }
    Variables::Source::Utils::ServicesInit::Of(GetRuntime()).Initialize();
    if (_audioListener) _audioListener->SetEnabled(false);

    // SceneLoader spares the boot scene when it unloads the old ones, so the object that runs this
    // routine is still there for the next step.
    co_await Utils::SceneLoader::LoadGameplaySceneRoutine(GetRuntime(), chosen, nullptr);
    co_await GetRuntime().Scenes().UnloadSceneAsync(Utils::SceneLoader::BootSceneName);
}

}  // namespace Menu
