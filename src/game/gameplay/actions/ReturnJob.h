#pragma once
#include "game/gameplay/actions/WorkerAction.h"

namespace Gameplay::Systems::Jobs {
class JobSystem;
}

namespace Gameplay::Actions {

// The worker gives up its job (it cannot reach it): the job goes back on the board for
// someone else, and the worker holds none.
class ReturnJob : public WorkerAction {
public:
    ReturnJob(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets);
    void OnEnter() override;

private:
    Systems::Jobs::JobSystem& _jobSystem;
};

}  // namespace Gameplay::Actions
