/*
 * Undoes what SelectJob did on taking a job, in a single pass at entry; with no worker view or no
 * job it just finishes.
 */
#include "game/gameplay/actions/ReturnJob.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

namespace Gameplay::Actions {

ReturnJob::ReturnJob(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets)
    : _jobSystem(AssetParameter<Systems::Jobs::JobSystem>(p, assets, "jobSystem", "JobSystem")) {}

void ReturnJob::OnEnter() {
    auto* view = EnterWorker();
    if (view && view->CurrentJob) {
        const auto& job = *view->CurrentJob;
        Engine::Log::Warning("\"{}\" cannot reach its job at ({:.1f}, {:.1f}) and hands it back", Owner().Name(),
                             job.Position.x, job.Position.y);
        // SelectJob removed the job from the system, so its search finds it again only once
        // re-registered.
        _jobSystem.RegisterJob(view->CurrentJob);
        view->GiveUp(view->CurrentJob);
        // Cleared last, because the steps above still reach the job through this pointer.
        view->CurrentJob.reset();
    }
    Finish();
}

}  // namespace Gameplay::Actions
