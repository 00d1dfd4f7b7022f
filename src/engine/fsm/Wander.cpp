/*
 * Picks its point once on entry and hands it to the mover; updates only watch for arrival or a
 * lost mover. Without a mover or a path it finishes at once instead of holding up the state.
 */
#include "engine/fsm/Wander.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"
#include "engine/fsm/Variables.h"

#include <cmath>

namespace Engine::Fsm {

Wander::Wander(const ActionParameters& p)
    : _radius(float(p.NonNegative("radius"))),
      _center(p.Has("center") ? p.Variable("center", VariableKind::Vector, VariableKind::Object) : std::string()) {
    if (!(_radius > 0)) p.Fail("radius", "expected a radius above 0");
}

void Wander::OnEnter() {
    if (!_mover.Bind(Owner())) {
        Log::Warning("\"{}\" has no navigation agent to wander with", Owner().Name());
        Finish();
        return;
    }
    // Stays the center when none is named, or when the named object variable is empty.
    Vector3 center = Owner().GetTransform().Position();
    if (!_center.empty()) {
        if (Vars().Has(_center, VariableKind::Object)) {
            if (auto target = Vars().GetObject(_center)) center = target->GetTransform().Position();
        } else {
            center = Vars().GetVector(_center);
        }
    }
    Random& random = Machine().GetRuntime().GetRandom();
    // sqrt spreads the points evenly over the disc rather than bunching them at the centre.
    float angle = random.Range(0.0f, 6.2831853f);
    // With radius 10, a value of 0.25 gives 10 * 0.5 = 5, and the inner disc of radius 5 holds a
    // quarter of the area.
    float distance = _radius * std::sqrt(random.Value());
    Vector3 point = center + Vector3(std::cos(angle) * distance, 0, std::sin(angle) * distance);
    if (!_mover.SetDestination(point)) Finish();
}

void Wander::OnUpdate() {
    if (!_mover.IsAlive() || _mover.Arrived()) Finish();
}

}  // namespace Engine::Fsm
