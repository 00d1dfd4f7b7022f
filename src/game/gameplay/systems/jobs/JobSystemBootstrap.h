#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Gameplay::Systems::Jobs {

class JobSystem;
class JobsList;

// Lives in the level scenes and empties the job board and the job lists when it is created,
// before any sub-level object registers a job, so no job of the previous sub-level survives.
class JobSystemBootstrap : public Engine::Component {
public:
    JobSystemBootstrap(JobSystem* jobSystem, std::vector<JobsList*> jobsLists)
        : _jobSystem(jobSystem), _jobsLists(std::move(jobsLists)) {}

protected:
    void Awake() override;

private:
    JobSystem* _jobSystem;
    std::vector<JobsList*> _jobsLists;
};

}  // namespace Gameplay::Systems::Jobs
