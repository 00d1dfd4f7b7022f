/*
 * Turns a carry job into a loaded worker with a place to go. Entry checks that the log can still
 * be taken, searches the drop points of the storages with room, and only then changes the log, the
 * agent, the storage and the view. Both ways of failing leave before that point, so nothing has to
 * be undone. DropOffLog later reads the storage and log recorded on the view.
 */
#include "game/gameplay/actions/PickUpLog.h"

#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"

#include <glm/geometric.hpp>

#include <limits>

namespace Gameplay::Actions {

PickUpLog::PickUpLog(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets)
    : _jobSystem(AssetParameter<Systems::Jobs::JobSystem>(p, assets, "jobSystem", "JobSystem")),
      _dropPoints(AssetParameter<Model::DropPointsList>(p, assets, "dropPoints", "DropPointsList")),
      _destination(p.Variable("destination", Engine::Fsm::VariableKind::Vector)) {
    p.StringOr("inProgressJobs", "");  // bound in graphs, not needed here
}

void PickUpLog::OnEnter() {
    auto* view = EnterWorker();
    if (!view) {
        Finish();
        return;
    }
    // The cast gives null when the target is gone or is no truncated tree, so both cases share the
    // exit below.
    auto* log = view->CurrentJob ? dynamic_cast<View::Trees::TruncatedTreeView*>(view->CurrentJob->Target.Get()) : nullptr;
    if (!log || log->IsCarried || !log->GetGameObject().IsActiveInHierarchy()) {
        // Gone or taken by someone else meanwhile: nothing to carry.
        view->CurrentJob.reset();
        Machine().SendEvent("NoJob");
        return;
    }
    const int value = log->LogValue();
    const Engine::Vector3 at = view->GetTransform().Position();

    View::DropSpaces::LogStorage* target = nullptr;
    Engine::Vector3 destination(0);
    float best = std::numeric_limits<float>::infinity();
    for (auto* storage : _dropPoints.DropPoints()) {
        // Room is asked for the log's whole value, so a storage with space for part of it is
        // passed over.
        if (!storage->HasRoomFor(value)) continue;
        for (const Engine::Transform* point : storage->DropPoints()) {
            Engine::Vector3 d = point->Position() - at;
            // Squared distances order the points as real ones would, without a root: an offset of
            // (3, 0, 4) counts as 25 and beats one of 36. On a tie the earlier point stays.
            float distance = glm::dot(d, d);
            if (distance < best) {
                best = distance;
                target = storage;
                destination = point->Position();
            }
        }
    }
    if (!target) {
        Engine::Log::Error("No empty drop points, this should not happen");
        // The job must be registered before the reset below, which empties the pointer passed
        // here.
        _jobSystem.RegisterJob(view->CurrentJob);
        view->CurrentJob.reset();
        Machine().SendEvent("NoJob");
        return;
    }

    if (view->LogAttachPoint) {
        log->GetTransform().SetParent(view->LogAttachPoint, false);
        log->GetTransform().SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
        log->GetTransform().SetLocalPosition(Engine::Vector3(0));
    }
    log->CarriedBy = view;
    if (auto* agent = view->Agent()) {
        agent->SetSpeed(view->CarrySpeed());
        agent->SetStoppingDistance(View::DropSpaces::LogStorage::HandOverReach);
    }
    Vars().SetVector(_destination, destination);
    view->TargetStorage = Engine::Ref<View::DropSpaces::LogStorage>(target);
    // Counted at pick-up, not at delivery, so the storage knows of the load while the worker is
    // still walking.
    target->LogsAllocated += value;
    view->SetCarriedLog(log);
    log->IsCarried = true;
    // A colleague in WaitForJobStart polls this flag on its own job.
    view->CurrentJob->IsStarted = true;
    Finish();
}

}  // namespace Gameplay::Actions
