/*
 * Reads the wait once on entry, so later changes to the variable do not move the deadline.
 */
#include "engine/fsm/WaitForVariableSeconds.h"

#include "engine/fsm/Variables.h"

namespace Engine::Fsm {

void WaitForVariableSeconds::OnEnter() {
    double seconds = Vars().GetFloat(_variable);
    _until = GetTime().GameTime + seconds;
    // Written as a negation so that NaN finishes at once, like zero and negative values.
    if (!(seconds > 0)) Finish();
}

void WaitForVariableSeconds::OnUpdate() {
    if (GetTime().GameTime + 1e-9 >= _until) Finish();
}

}  // namespace Engine::Fsm
