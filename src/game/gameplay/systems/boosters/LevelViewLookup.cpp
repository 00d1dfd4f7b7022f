/*
 * Searches the scene's objects for the level view and remembers the hit in a Ref, so later calls
 * skip the search while that view exists.
 */
#include "game/gameplay/systems/boosters/LevelViewLookup.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/gameplay/view/LevelView.h"

namespace Gameplay::Systems::Boosters {

View::LevelView* LevelViewLookup::Find(Engine::Runtime& runtime) {
    if (View::LevelView* known = _levelView.Get()) return known;
    auto* level = runtime.Scenes().FindObjectOfType<View::LevelView>();
    // A miss is not remembered: each call searches and logs again until a view exists.
    if (!level) {
        Engine::Log::Error("Unable to find level view");
        return nullptr;
    }
    _levelView = Engine::Ref<View::LevelView>(level);
    return level;
}

}  // namespace Gameplay::Systems::Boosters
