/*
 * Swaps one sub-level for another while the interface scene stays. LoadGameplayScene starts the
 * swap on a runner object that survives scene changes; a caller with its own routine, such as the
 * boot, awaits LoadGameplaySceneRoutine directly. The routine saves, releases the pool, unloads
 * the old scenes and only then loads and activates the new ones.
 */
#include "game/boot/SceneLoader.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/data/MapSubLevel.h"
#include "game/variables/SaveDataWatcher.h"

#include <string>
#include <vector>

namespace Utils {

namespace {
struct LoadRunner {
    Engine::Ref<RoutineRunner> Runner;
};
}  // namespace

RoutineRunner* SceneLoader::Runner(Engine::Runtime& runtime) { return runtime.Service<LoadRunner>().Runner.Get(); }

void SceneLoader::LoadGameplayScene(Engine::Runtime& rt, const Data::MapSubLevel* subLevel,
                                    std::function<void()> onComplete) {
    Engine::Ref<RoutineRunner>& runner = rt.Service<LoadRunner>().Runner;
    if (!runner) {
        Engine::GameObject& obj = rt.CreateObject("RoutineRunner");
        runner = Engine::Ref<RoutineRunner>(obj.AddComponent<RoutineRunner>());
        // The routine unloads scenes while it runs, so its host must not belong to any of them.
        rt.Scenes().DontDestroyOnLoad(obj);
    }
    runner->StartRoutine(LoadGameplaySceneRoutine(rt, subLevel, std::move(onComplete)));
}

Engine::Routine SceneLoader::LoadGameplaySceneRoutine(Engine::Runtime& rt, const Data::MapSubLevel* subLevel,
                                                      std::function<void()> onComplete) {
    auto& scenes = rt.Scenes();
    if (!subLevel) {
        Engine::Log::Error("No sub-level to load");
        co_return;
    }
    // The sub-level that goes leaves its latest state on the disk, also in a batch run.
    Korvel::Variables::Persistance::SaveDataWatcher::SaveIfDeferred(rt);
    rt.Pool().ReleaseAll();

    if (Engine::Scene* logic = scenes.GetSceneByName(SharedLevelLogicSceneName))
        co_await scenes.UnloadSceneAsync(logic);

    // Handles, not pointers: each wait below may change the list of loaded scenes, so a scene is
    // looked up afresh before it is unloaded and passed over if it has gone.
    std::vector<int> others;
    for (Engine::Scene* s : scenes.LoadedScenes())
        if (s->Name() != SharedUiSceneName && s->Name() != BootSceneName) others.push_back(s->Handle());
    for (int handle : others) {
        for (Engine::Scene* s : scenes.LoadedScenes())
            if (s->Handle() == handle) {
                co_await scenes.UnloadSceneAsync(s);
                // The unload may have changed the list under this loop, so the loop must not go on
                // with it.
                break;
            }
    }

    co_await scenes.LoadSceneAsync(SharedLevelLogicSceneName);
    co_await scenes.LoadSceneAsync(subLevel->SceneName);

    scenes.SetActiveScene(scenes.GetSceneByName(subLevel->SceneName));
    if (onComplete) onComplete();
}

}  // namespace Utils
