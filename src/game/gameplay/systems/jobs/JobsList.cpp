/*
 * Keeps a plain vector of jobs and announces changes through two subjects. The vector is changed
 * before the event goes out, so a subscriber that reads the list sees the new state.
 */
#include "game/gameplay/systems/jobs/JobsList.h"

#include <algorithm>

namespace Gameplay::Systems::Jobs {

void JobsList::Init() {
    _jobs = JobList();
    _onJobAdded = Engine::Rx::Subject<JobPtr>();
    _onJobRemoved = Engine::Rx::Subject<JobPtr>();
}

void JobsList::AddJob(const JobPtr& job) {
    _jobs.push_back(job);
    _onJobAdded.OnNext(job);
}

void JobsList::RemoveJob(const JobPtr& job) {
    auto it = std::find(_jobs.begin(), _jobs.end(), job);
    if (it != _jobs.end()) _jobs.erase(it);
    _onJobRemoved.OnNext(job);
}

bool JobsList::Contains(const JobPtr& job) const { return std::find(_jobs.begin(), _jobs.end(), job) != _jobs.end(); }

}  // namespace Gameplay::Systems::Jobs
