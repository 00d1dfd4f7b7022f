/*
 * Fills the action registry with the types a worker's state graph can name. Nothing is built here:
 * each entry is a recipe that runs when a machine needs the action. Types that use data assets get
 * the asset registry through a wrapper, the others are registered directly.
 */
#include "game/gameplay/actions/WorkerActions.h"

#include "engine/fsm/ActionRegistry.h"
#include "game/gameplay/actions/AgentReachedDestination.h"
#include "game/gameplay/actions/CheckJobStart.h"
#include "game/gameplay/actions/ChopTree.h"
#include "game/gameplay/actions/Command.h"
#include "game/gameplay/actions/DropOffLog.h"
#include "game/gameplay/actions/PickUpLog.h"
#include "game/gameplay/actions/ReturnJob.h"
#include "game/gameplay/actions/SelectJob.h"
#include "game/gameplay/actions/TruncateTree.h"
#include "game/gameplay/actions/WaitForJobStart.h"

namespace Gameplay::Actions {

namespace {
// Actions that name data assets find them in `assets` when a machine makes them.
template <typename T>
void RegisterWithAssets(Engine::Fsm::ActionRegistry& registry, const char* type, Engine::AssetRegistry& assets) {
    // T needs a constructor taking the parameters and the asset registry. A missing asset
    // therefore fails when the action is made, not at registration.
    registry.Register(type, [&assets](const Engine::Fsm::ActionParameters& p) -> std::unique_ptr<Engine::Fsm::Action> {
        return std::make_unique<T>(p, assets);
    });
}
}  // namespace

// The strings are the keys by which an action is found, so renaming a class leaves graphs intact
// as long as its string stays.
void RegisterWorkerActions(Engine::Fsm::ActionRegistry& registry, Engine::AssetRegistry& assets) {
    RegisterWithAssets<SelectJob>(registry, "SelectJob", assets);
    registry.Register<AgentReachedDestination>("AgentReachedDestination");
    RegisterWithAssets<WaitForJobStart>(registry, "WaitForJobStart", assets);
    registry.Register<Command>("Command");
    RegisterWithAssets<ChopTree>(registry, "ChopTree", assets);
    RegisterWithAssets<TruncateTree>(registry, "TruncateTree", assets);
    RegisterWithAssets<PickUpLog>(registry, "PickUpLog", assets);
    RegisterWithAssets<DropOffLog>(registry, "DropOffLog", assets);
    registry.Register<CheckJobStart>("CheckJobStart");
    RegisterWithAssets<ReturnJob>(registry, "ReturnJob", assets);
}

}  // namespace Gameplay::Actions
