/*
 * Asks for a path once on entry, so a target that moves later is not followed; OnUpdate only
 * watches for arrival or for the loss of target or mover. Failures on entry and during the walk
 * both go through Fail.
 */
#include "engine/fsm/WalkToVariablePosition.h"

#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"
#include "engine/fsm/Variables.h"

namespace Engine::Fsm {

WalkToVariablePosition::WalkToVariablePosition(const ActionParameters& p)
    : _variable(p.Variable("variable", VariableKind::Vector, VariableKind::Object)),
      _failEvent(p.StringOr("failEvent", "")) {}

void WalkToVariablePosition::OnEnter() {
    if (!_mover.Bind(Owner())) {
        Log::Warning("\"{}\" has no navigation agent to walk with", Owner().Name());
        Fail();
        return;
    }
    // The variable may be of either kind, so the kind is looked up on each entry and kept for
    // OnUpdate.
    _toObject = Vars().Has(_variable, VariableKind::Object);
    Vector3 destination;
    if (_toObject) {
        _target = Vars().GetObject(_variable);
        if (!_target) {
            Fail();
            return;
        }
        destination = _target->GetTransform().Position();
    } else {
        destination = Vars().GetVector(_variable);
    }
    if (!_mover.SetDestination(destination)) Fail();
}

void WalkToVariablePosition::OnUpdate() {
    if ((_toObject && !_target) || !_mover.IsAlive()) {
        Fail();
        return;
    }
    if (_mover.Arrived()) Finish();
}

// Drops the hold on the target, so it does not carry over to the next visit.
void WalkToVariablePosition::OnExit() { _target.Reset(); }

void WalkToVariablePosition::Fail() {
    if (_failEvent.empty())
        Finish();
    else
        Machine().SendEvent(_failEvent);
}

}  // namespace Engine::Fsm
