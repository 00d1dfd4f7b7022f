/*
 * Gives worker actions their view and listener lookups and the arithmetic of experience. Callers
 * pass the result of Gain to AddExperience, which writes it to the worker's model.
 */
#include "game/gameplay/actions/WorkerAction.h"

#include "engine/core/Log.h"
#include "engine/fsm/Variables.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

#include <algorithm>
#include <cmath>

namespace Gameplay::Actions {

View::Lumberjacks::LumberjackView* WorkerAction::EnterWorker() {
    auto* view = Owner().GetComponent<View::Lumberjacks::LumberjackView>();
    if (!view || !view->Model()) {
        Engine::Log::Error("This should not happen");
        return nullptr;
    }
    return view;
}

View::Lumberjacks::LumberjackAnimationEventListener* WorkerAction::ListenerIn(const std::string& variable) const {
    Engine::Ref<Engine::GameObject> obj = Vars().GetObject(variable);
    if (!obj) return nullptr;
    return obj->GetComponent<View::Lumberjacks::LumberjackAnimationEventListener>();
}

long long WorkerAction::Gain(float health, float multiplier) {
    float product = health * multiplier;
    // A NaN or infinite product has no meaningful integer value, so it counts as no gain.
    if (!std::isfinite(product)) return 0;
    // Clamped before the conversion to an integer. Halves go to the even neighbour: 2.5 becomes 2
    // and 3.5 becomes 4.
    return (long long)std::nearbyint(std::clamp(product, -2e9f, 2e9f));
}

void WorkerAction::AddExperience(View::Lumberjacks::LumberjackView& view, long long gain) {
    auto& xp = view.Model()->Experience;
    // Summed in 64 bits, since 2147483000 + 1000 would overflow an int; the result is held at
    // 2147483647. A negative gain stops at 0.
    long long next = std::clamp<long long>((long long)xp.Value() + gain, 0, MaxExperience);
    xp.SetValue(int(next));
}

}  // namespace Gameplay::Actions
