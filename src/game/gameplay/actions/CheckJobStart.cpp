/*
 * Branches on the worker's current job: an unstarted chop of a tree that needs a start sends the
 * wait event. No worker, no job or a target that is not a tree simply finishes.
 */
#include "game/gameplay/actions/CheckJobStart.h"

#include "engine/fsm/StateMachine.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/TreeView.h"

namespace Gameplay::Actions {

void CheckJobStart::OnEnter() {
    auto* view = EnterWorker();
    const auto* job = view ? view->CurrentJob.get() : nullptr;
    auto* tree = job ? dynamic_cast<View::Trees::TreeView*>(job->Target.Get()) : nullptr;
    if (tree && tree->NeedsStart && !job->IsStarted) {
        Machine().SendEvent(_waitEvent);
        return;
    }
    Finish();
}

}  // namespace Gameplay::Actions
