/*
 * Keeps each free job in two places, one list of everything and one list per kind, both pointing
 * at the same objects. Registering and removing touch both so they stay in step, and the
 * nearest-job searches are linear scans over whichever list they are given.
 */
#include "game/gameplay/systems/jobs/JobSystem.h"

#include <algorithm>
#include <limits>

namespace Gameplay::Systems::Jobs {

namespace {
// Pointers are compared, so an equal-looking job is not removed. Erasing keeps the order of the
// rest, which decides ties in the search.
void EraseFirst(JobList& list, const JobPtr& job) {
    auto it = std::find(list.begin(), list.end(), job);
    if (it != list.end()) list.erase(it);
}
}  // namespace

JobSystem::JobSystem() : _invalid(std::make_shared<Job>()) {}

void JobSystem::Init() {
    _allJobs.clear();
    _jobsByType.clear();
}

void JobSystem::RegisterJob(const JobPtr& job) {
    if (!job) return;
    _allJobs.push_back(job);
    // The kind is the key, so it must not change while the job is on the board: RemoveJob would
    // look in the wrong list.
    _jobsByType[job->Type].push_back(job);
}

void JobSystem::RemoveJob(const JobPtr& job) {
    if (!job) return;
    EraseFirst(_allJobs, job);
    auto it = _jobsByType.find(job->Type);
    // An emptied list stays in the map until Init, so a single-kind search then answers the
    // Invalid job and not null.
    if (it != _jobsByType.end()) EraseFirst(it->second, job);
}

JobPtr JobSystem::GetNearestJob(const Engine::Vector2& pos, const JobList& jobs, JobType jobType, const Job* skip) const {
    const int mask = int(jobType);
    constexpr size_t None = size_t(-1);
    size_t bestIndex = None;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0, n = jobs.size(); i < n; ++i) {
        const Job* job = jobs[i].get();
        // Chop | Carry gives mask 5, which accepts kinds 1 and 4 but not 2. All is -1, with every
        // bit set, and kind Invalid has no bits, so it never matches.
        if (!job || job == skip || (int(job->Type) & mask) == 0) continue;
        const float dx = job->Position.x - pos.x;
        const float dy = job->Position.y - pos.y;
        // Squared distance orders jobs just as the true one would, without a root: offsets (3, 4)
        // and (0, 5) both give 25, a tie.
        const float d = dx * dx + dy * dy;
        if (d < bestDistance) {  // strictly: ties keep the earlier job
            bestIndex = i;
            bestDistance = d;
        }
    }
    return bestIndex != None ? jobs[bestIndex] : Invalid();
}

JobPtr JobSystem::GetNearestJobSingleType(const Engine::Vector2& pos, JobType jobType) const {
    const JobList* list = JobsOfType(jobType);
    if (!list) return nullptr;
    return GetNearestJob(pos, *list, JobType::All);
}

const JobList* JobSystem::JobsOfType(JobType jobType) const {
    auto it = _jobsByType.find(jobType);
    return it == _jobsByType.end() ? nullptr : &it->second;
}

JobPtr JobSystem::Invalid() const {
    // A caller may have written to the last answer; hand it back as new.
    Job& j = *_invalid;
    // Every miss returns this same object, so a caller that keeps it sees it reset by the next
    // miss.
    j.Type = JobType::Invalid;
    j.Position = Engine::Vector2(0, 0);
    j.Height = 0;
    j.IsStarted = false;
    j.Progress = 0;
    j.Target.Reset();
    return _invalid;
}

bool JobSystem::Contains(const JobPtr& job) const {
    return job && std::find(_allJobs.begin(), _allJobs.end(), job) != _allJobs.end();
}

}  // namespace Gameplay::Systems::Jobs
