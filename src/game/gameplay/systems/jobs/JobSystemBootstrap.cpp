/*
 * Resets the job board and then each job list when the component awakes; a missing board or list
 * is logged and the others are still reset.
 */
#include "game/gameplay/systems/jobs/JobSystemBootstrap.h"

#include "engine/core/Log.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/systems/jobs/JobsList.h"

namespace Gameplay::Systems::Jobs {

void JobSystemBootstrap::Awake() {
    if (_jobSystem)
        _jobSystem->Init();
    else
        Engine::Log::Error("JobSystemBootstrap - no job system set");
    for (JobsList* list : _jobsLists) {
        if (list)
            list->Init();
        else
            Engine::Log::Error("JobSystemBootstrap - a job list is not set");
    }
}

}  // namespace Gameplay::Systems::Jobs
