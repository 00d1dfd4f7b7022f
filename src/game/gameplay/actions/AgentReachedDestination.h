#pragma once
#include "game/gameplay/actions/WorkerAction.h"

namespace Engine {
class NavAgent;
}

namespace Gameplay::Actions {

// Finishes once the agent's path is computed and it is within its stopping distance,
// halting it there.
class AgentReachedDestination : public WorkerAction {
public:
    explicit AgentReachedDestination(const Engine::Fsm::ActionParameters&) {}
    void OnEnter() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::NavAgent> _agent;
};

}  // namespace Gameplay::Actions
