#include "game/gameplay/actions/WaitForJobStart.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

namespace Gameplay::Actions {
using Systems::Jobs::Job;
using Systems::Jobs::JobType;

WaitForJobStart::WaitForJobStart(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets)
    : _jobSystem(AssetParameter<Systems::Jobs::JobSystem>(p, assets, "jobSystem", "JobSystem")),
      _waitingJobs(AssetParameter<Systems::Jobs::JobsList>(p, assets, "waitingJobs", Systems::Jobs::JobsList::WaitingJobsAssetName)) {
    // Read for the graph's sake; waiting needs no in-progress list.
    p.StringOr("inProgressJobs", "");
}

void WaitForJobStart::OnEnter() {
    auto* view = EnterWorker();
    if (!view || !view->CurrentJob) {
        Finish();
        return;
    }
    _job = view->CurrentJob;
    _waitingJobs.AddJob(_job);
    // The call is where the worker stands, on the walkable ground (a helper's path ends there).
    Engine::Vector3 at = view->GetTransform().Position();
    if (const Engine::NavWorld& world = view->GetRuntime().Navigation(); world.HasMesh()) {
        Engine::Vector3 onMesh;
        if (world.Mesh()->FindNearestPoint(at, onMesh)) at = onMesh;
    }
    _call = std::make_shared<Job>(JobType::Command, Engine::Vector2(at.x, at.z), at.y, Engine::Ref<Engine::Component>(view));
    _jobSystem.RegisterJob(_call);
}

void WaitForJobStart::OnUpdate() {
    if (!_job || !_job->IsStarted) return;
    LetGo();
    Finish();
}

void WaitForJobStart::OnExit() {
    // Leaving without a start (the worker was sent away): no marker and no call stay behind.
    if (_job) LetGo();
}

// Clearing _job marks the wait as over, so an OnExit that follows a normal finish does not remove
// anything twice.
void WaitForJobStart::LetGo() {
    _waitingJobs.RemoveJob(_job);
    if (_call) _jobSystem.RemoveJob(_call);
    _job.reset();
    _call.reset();
}

}  // namespace Gameplay::Actions
