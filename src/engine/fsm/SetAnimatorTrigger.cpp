/*
 * Sets the trigger on entry and finishes in the same call, with or without an Animator, so a
 * missing one does not stall the state.
 */
#include "engine/fsm/SetAnimatorTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine::Fsm {

SetAnimatorTrigger::SetAnimatorTrigger(const ActionParameters& p)
    : _trigger(p.String("trigger")), _id(Animator::StringToHash(_trigger)) {
    if (_trigger.empty()) p.Fail("trigger", "expected a non-empty trigger name");
}

void SetAnimatorTrigger::OnEnter() {
    if (Animator* animator = Owner().GetComponentInChildren<Animator>(true))
        animator->SetTrigger(_id);
    else if (!_warned) {
        // Warns once per action rather than on each entry of a looping state.
        _warned = true;
        Log::Warning("\"{}\" has no Animator for the trigger \"{}\"", Owner().Name(), _trigger);
    }
    Finish();
}

}  // namespace Engine::Fsm
