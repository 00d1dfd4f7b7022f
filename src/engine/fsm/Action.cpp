/*
 * Reaches the owner, variables and clock through the machine pointer, which is still null in an
 * action's constructor.
 */
#include "engine/fsm/Action.h"

#include "engine/Runtime.h"
#include "engine/fsm/StateMachine.h"

namespace Engine::Fsm {

GameObject& Action::Owner() const { return _machine->GetGameObject(); }
Variables& Action::Vars() const { return _machine->GetVariables(); }
const Engine::Time& Action::GetTime() const { return _machine->GetRuntime().GetTime(); }

}  // namespace Engine::Fsm
