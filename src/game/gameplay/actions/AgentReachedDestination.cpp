/*
 * Holds a worker's state until its walk ends, polling the agent found on entry at each update.
 */
#include "game/gameplay/actions/AgentReachedDestination.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"

namespace Gameplay::Actions {

void AgentReachedDestination::OnEnter() {
    auto* agent = Owner().GetComponent<Engine::NavAgent>();
    _agent = agent ? Engine::Ref<Engine::NavAgent>(agent) : Engine::Ref<Engine::NavAgent>();
    if (!agent) Finish();  // nothing walks this object: it is where it is
}

void AgentReachedDestination::OnUpdate() {
    Engine::NavAgent* agent = _agent.Get();
    if (!agent) {
        Finish();
        return;
    }
    // The remaining distance says nothing about the new route until its path is computed, so
    // arrival is not judged before then.
    if (agent->PathPending()) return;
    if (agent->RemainingDistance() <= agent->StoppingDistance()) {
        agent->SetVelocity(Engine::Vector3(0));
        Finish();
    }
}

}  // namespace Gameplay::Actions
