#include "game/gameplay/actions/SelectJob.h"

#include "engine/Runtime.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

namespace Gameplay::Actions {
using Systems::Jobs::JobType;

SelectJob::SelectJob(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets)
    : _jobSystem(AssetParameter<Systems::Jobs::JobSystem>(p, assets, "jobSystem", "JobSystem")),
      _dropPoints(AssetParameter<Model::DropPointsList>(p, assets, "dropPoints", "DropPointsList")),
      _jobPosition(p.Variable("jobPosition", Engine::Fsm::VariableKind::Vector)) {}

void SelectJob::OnEnter() {
    auto* view = EnterWorker();
    if (!view) {
        Finish();
        return;
    }
    const Engine::Vector3 at = view->GetTransform().Position();
    // A worker left out of the crowd cannot walk to a job: it takes none rather than take and
    // return one for ever.
    if (Engine::NavAgent* agent = view->Agent(); agent && !agent->IsOnNavMesh()) {
        const Engine::NavWorld* world = &view->GetRuntime().Navigation();
        if (world && world->HasMesh()) {
            Machine().SendEvent("NoJob");
            return;
        }
    }
    JobType mask = view->Model()->AssignedJobs.Value();
    // Cutting always goes with chopping.
    if (Systems::Jobs::HasFlag(mask, JobType::Chop))
        mask = mask | JobType::Truncate;
    else
        mask = JobType(int(mask) & ~int(JobType::Truncate));
    if (Systems::Jobs::HasFlag(mask, JobType::Carry)) {
        bool room = false;
        for (auto* storage : _dropPoints.DropPoints())
            if (storage->HasRoomFor(1)) room = true;
        if (!room) mask = JobType(int(mask) & ~int(JobType::Carry));
    }

    const Engine::Vector2 p(at.x, at.z);
    // A job this worker gave up as unreachable waits until something changed.
    Systems::Jobs::JobPtr job = _jobSystem.GetNearestJob(p, _jobSystem.AllJobs(), mask, view->AvoidedJob());
    const JobType found = job ? job->Type : JobType::Invalid;
    if (found != JobType::Invalid) {
        _jobSystem.RemoveJob(job);
        view->CurrentJob = job;
        Vars().SetVector(_jobPosition, job->WorldPosition());
    }
    if (auto* agent = view->Agent()) {
        agent->SetSpeed(view->NormalSpeed());
        agent->SetStoppingDistance(View::Lumberjacks::LumberjackView::WalkStoppingDistance);
        // A colleague stands on its own call: the helper arrives beside it, body to body.
        if (found == JobType::Command)
            if (auto* colleague = dynamic_cast<View::Lumberjacks::LumberjackView*>(job->Target.Get()))
                if (Engine::NavAgent* other = colleague->Agent())
                    agent->SetStoppingDistance(agent->Radius() + other->Radius() +
                                               View::Lumberjacks::LumberjackView::WalkStoppingDistance);
    }

    // The graph's events carry the kinds' names.
    if (found != JobType::Invalid)
        Machine().SendEvent(Systems::Jobs::ToString(found));
    else
        Machine().SendEvent(view->WanderIfNoJobAvailable() ? "Wander" : "NoJob");
}

}  // namespace Gameplay::Actions
