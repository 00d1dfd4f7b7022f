#pragma once
#include "game/gameplay/actions/WorkerAction.h"
#include "game/gameplay/systems/jobs/Job.h"

namespace Gameplay::Systems::Jobs {
class JobSystem;
class JobsList;
}  // namespace Gameplay::Systems::Jobs

namespace Gameplay::Actions {

// The worker stands at its job until it is started: by the player's tap on its marker or by
// a colleague answering the call (a Command job this action puts on the board).
class WaitForJobStart : public WorkerAction {
public:
    WaitForJobStart(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets);
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void LetGo();

    Systems::Jobs::JobSystem& _jobSystem;
    Systems::Jobs::JobsList& _waitingJobs;
    Systems::Jobs::JobPtr _job;
    Systems::Jobs::JobPtr _call;
};

}  // namespace Gameplay::Actions
