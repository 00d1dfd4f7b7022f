/*
 * Sets the started flag that CheckJobStart tests, on the job of the colleague this worker's own
 * job targets, and finishes either way.
 */
#include "game/gameplay/actions/Command.h"

#include "game/gameplay/view/lumberjacks/LumberjackView.h"

namespace Gameplay::Actions {

void Command::OnEnter() {
    auto* view = EnterWorker();
    if (view && view->CurrentJob)
        if (auto* colleague = dynamic_cast<View::Lumberjacks::LumberjackView*>(view->CurrentJob->Target.Get()))
            if (colleague->CurrentJob) colleague->CurrentJob->IsStarted = true;
    Finish();
}

}  // namespace Gameplay::Actions
