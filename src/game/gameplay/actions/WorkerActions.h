#pragma once

namespace Engine {
class AssetRegistry;
}
namespace Engine::Fsm {
class ActionRegistry;
}

namespace Gameplay::Actions {

// Adds the worker's actions to `registry` under their class names; the data assets their
// parameters name are looked up in `assets`, which must outlive every machine made from it.
void RegisterWorkerActions(Engine::Fsm::ActionRegistry& registry, Engine::AssetRegistry& assets);

}  // namespace Gameplay::Actions
