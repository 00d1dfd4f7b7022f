/*
 * Sends each call to whichever of the two raw pointers Bind has set. They are used only after
 * IsAlive, since _component is what tells whether the component behind them still exists.
 */
#include "engine/fsm/Mover.h"

#include "engine/fsm/IMover.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine::Fsm {

bool Mover::Bind(GameObject& owner) {
    _mover = owner.GetComponent<IMover>();
    _agent = _mover ? nullptr : owner.GetComponent<NavAgent>();
    // IMover does not derive from Component, so the cast goes across the object's type; if it
    // gives null, Bind returns false.
    Component* c = _mover ? dynamic_cast<Component*>(_mover) : _agent;
    _component = Ref<Component>(c);
    return c != nullptr;
}

bool Mover::SetDestination(const Vector3& destination) {
    if (!IsAlive()) return false;
    return _mover ? _mover->SetDestination(destination) : _agent->SetDestination(destination);
}

bool Mover::Arrived() const {
    if (!IsAlive()) return false;
    if (_mover) return !_mover->PathPending() && _mover->RemainingDistance() <= _mover->StoppingDistance();
    // The agent itself counts a path as done within its arrival tolerance.
    return !_agent->PathPending() &&
           _agent->RemainingDistance() <= std::max(_agent->StoppingDistance(), NavAgent::ArrivalTolerance);
}

}  // namespace Engine::Fsm
