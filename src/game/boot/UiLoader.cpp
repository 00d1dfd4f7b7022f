/*
 * Looks the interface scene up by name before loading it, so running the boot scene again does not
 * add a second interface.
 */
#include "game/boot/UiLoader.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"

namespace Menu {

void UiLoader::Start() { StartRoutine(Load()); }

Engine::Routine UiLoader::Load() {
    auto& scenes = GetRuntime().Scenes();
    if (scenes.GetSceneByName(UiSceneName)) {
        Engine::Log::Info("UI Scene already loaded, not loading second one");
        co_return;
    }
    co_await scenes.LoadSceneAsync(UiSceneName);
}

}  // namespace Menu
