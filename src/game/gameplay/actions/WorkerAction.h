#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/ActionParameters.h"
#include "engine/scene/Object.h"
#include "engine/scene/DataAsset.h"

#include <fmt/format.h>

#include <string>

namespace Gameplay::View::Lumberjacks {
class LumberjackView;
class LumberjackAnimationEventListener;
}  // namespace Gameplay::View::Lumberjacks
namespace Data {
class ExperienceData;
}

namespace Gameplay::Actions {

// What the worker actions share: the worker's view read at entry, and the data assets a
// graph names in an action's parameters (resolved once, when the graph is loaded).
class WorkerAction : public Engine::Fsm::Action {
public:
    static constexpr int MaxExperience = 2147483647;

protected:
    // The owner's worker view, or null after logging "This should not happen".
    View::Lumberjacks::LumberjackView* EnterWorker();
    // The listener component on the object held by variable `name`, or null.
    View::Lumberjacks::LumberjackAnimationEventListener* ListenerIn(const std::string& variable) const;
    // Adds `gain` to the worker's experience, held at MaxExperience.
    static void AddExperience(View::Lumberjacks::LumberjackView& view, long long gain);
    // health × multiplier in single precision, rounded half to even.
    static long long Gain(float health, float multiplier);

    template <typename T>
    static T& AssetParameter(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets, const char* name,
                             const char* defaultAsset) {
        std::string assetName = p.StringOr(name, defaultAsset);
        T* asset = assets.Find<T>(assetName);
        if (!asset) p.Fail(name, fmt::format("no asset \"{}\" of the right kind", assetName));
        return *asset;
    }
};

}  // namespace Gameplay::Actions
