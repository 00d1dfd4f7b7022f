/*
 * Routes a clip event by name to the chop or truncate subject; events with other names are
 * ignored.
 */
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"

namespace Gameplay::View::Lumberjacks {

void LumberjackAnimationEventListener::OnAnimationEvent(std::string_view name) {
    if (name == ChopHitEvent)
        ChopAnimationFinished();
    else if (name == TruncateHitEvent)
        TruncateAnimationFinished();
}

}  // namespace Gameplay::View::Lumberjacks
