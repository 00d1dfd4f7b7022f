#pragma once
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "game/boot/RoutineRunner.h"

#include <functional>

namespace Data {
class MapSubLevel;
}

namespace Utils {

// Opens a sub-level: the shared level logic and the sub-level's scene replace the old ones.
class SceneLoader {
public:
    static constexpr const char* SharedLevelLogicSceneName = "SharedLevelLogic";
    static constexpr const char* SharedUiSceneName = "SharedUI";
    static constexpr const char* BootSceneName = "GameBoot";

    // Returns at once; onComplete (may be empty) runs once the sub-level scene is loaded and active.
    static void LoadGameplayScene(const Data::MapSubLevel* subLevel, std::function<void()> onComplete);
    static Engine::Routine LoadGameplaySceneRoutine(const Data::MapSubLevel* subLevel, std::function<void()> onComplete);

    static RoutineRunner* Runner() { return _routineRunner.Get(); }

private:
    static inline Engine::Ref<RoutineRunner> _routineRunner;
};

}  // namespace Utils
