#pragma once
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "game/boot/RoutineRunner.h"

#include <functional>

namespace Data {
class MapSubLevel;
}
namespace Engine {
class Runtime;
}

namespace Utils {

// Opens a sub-level: the shared level logic and the sub-level's scene replace the old ones.
class SceneLoader {
public:
    static constexpr const char* SharedLevelLogicSceneName = "SharedLevelLogic";
    static constexpr const char* SharedUiSceneName = "SharedUI";
    static constexpr const char* BootSceneName = "GameBoot";

    // Returns at once; onComplete (may be empty) runs once the sub-level scene is loaded and active.
    static void LoadGameplayScene(Engine::Runtime& runtime, const Data::MapSubLevel* subLevel,
                                  std::function<void()> onComplete);
    static Engine::Routine LoadGameplaySceneRoutine(Engine::Runtime& runtime, const Data::MapSubLevel* subLevel,
                                                    std::function<void()> onComplete);

    // The runtime's runner of the loads; null before the first.
    static RoutineRunner* Runner(Engine::Runtime& runtime);
};

}  // namespace Utils
