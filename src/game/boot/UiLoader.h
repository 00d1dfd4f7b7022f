#pragma once
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Menu {

// Loads the shared interface scene once; a second loader finds it loaded and stops.
class UiLoader : public Engine::Component {
public:
    static constexpr const char* UiSceneName = "SharedUI";

protected:
    void Start() override;

private:
    Engine::Routine Load();
};

}  // namespace Menu
