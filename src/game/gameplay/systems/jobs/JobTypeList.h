#pragma once
#include "game/gameplay/systems/jobs/JobType.h"

#include <array>

namespace Gameplay::Systems::Jobs {

// The job kinds shown as icons on a worker's display and in the worker lists; cutting
// trunks goes with chopping and has no icon of its own.
class JobTypeList {
public:
    static constexpr std::array<JobType, 2> AllTypes{JobType::Chop, JobType::Carry};
};

}  // namespace Gameplay::Systems::Jobs
