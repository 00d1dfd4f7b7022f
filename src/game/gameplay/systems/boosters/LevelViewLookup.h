#pragma once
#include "engine/scene/Object.h"

namespace Engine {
class Runtime;
}
namespace Gameplay::View {
class LevelView;
}

namespace Gameplay::Systems::Boosters {

// The open sub-level's level view for the boosters that act in it: found once, and again after
// a sub-level change (the old one reads as empty then). Logs "Unable to find level view" while
// there is none.
class LevelViewLookup {
public:
    View::LevelView* Find(Engine::Runtime& runtime);

private:
    Engine::Ref<View::LevelView> _levelView;
};

}  // namespace Gameplay::Systems::Boosters
