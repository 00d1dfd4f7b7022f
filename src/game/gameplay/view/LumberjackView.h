#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/jobs/Job.h"

namespace Gameplay::View::Trees {
class TruncatedTreeView;
}
namespace Gameplay::View::DropSpaces {
class LogStorage;
}

namespace Gameplay::View {

// A worker in the scene. For now it holds what the level view reads and stands where it
// was spawned; walking and working come with the worker agent.
class LumberjackView : public Engine::Component {
public:
    void Init(const Model::LumberjackPtr& lumberjack) {
        _lumberjack = lumberjack;
        CurrentJob.reset();
        CarriedTree.Reset();
        TargetStorage.Reset();
    }
    const Model::LumberjackPtr& Lumberjack() const { return _lumberjack; }

    Systems::Jobs::JobPtr CurrentJob;
    Engine::Ref<Trees::TruncatedTreeView> CarriedTree;
    Engine::Ref<DropSpaces::LogStorage> TargetStorage;
    // Where a carried log sits, a child of the worker.
    Engine::Transform* LogAttachPoint = nullptr;

    // The worker object: the view and its log attach point.
    static Engine::Prefab MakePrefab();

private:
    Model::LumberjackPtr _lumberjack;
};

}  // namespace Gameplay::View
