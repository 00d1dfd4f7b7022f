#pragma once
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/systems/jobs/Job.h"
#include "game/gameplay/systems/jobs/JobType.h"

#include <map>

namespace Gameplay::Systems::Jobs {

// The job board of the open sub-level: every free job, in registration order, and the same
// jobs by kind. Workers take the nearest job they may do; a taken job leaves the board.
class JobSystem : public Engine::DataAsset {
public:
    static constexpr const char* AssetName = "JobSystem";

    JobSystem();

    // Empties the board and drops the per-kind lists.
    void Init();
    // Appends without a duplicate check.
    void RegisterJob(const JobPtr& job);
    // Removes the first occurrence; a job not on the board changes nothing.
    void RemoveJob(const JobPtr& job);

    // The nearest job in `jobs` (ground distance, height ignored) whose kind shares a bit with
    // `jobType`; ties go to the earlier job. Finding nothing answers a job of kind Invalid,
    // never null. Allocates nothing.
    // The nearest job of the kinds in `jobType`, leaving `skip` out (a job the asker gave up).
    JobPtr GetNearestJob(const Engine::Vector2& pos, const JobList& jobs, JobType jobType, const Job* skip = nullptr) const;
    JobPtr GetNearestJob(const Engine::Vector2& pos) const { return GetNearestJob(pos, _allJobs, JobType::All); }
    JobPtr GetNearestJob(const Engine::Vector2& pos, JobType jobType) const {
        return GetNearestJob(pos, _allJobs, jobType);
    }
    // Null when no job of `jobType` was registered since the last Init; otherwise the search
    // over that kind's list.
    JobPtr GetNearestJobSingleType(const Engine::Vector2& pos, JobType jobType) const;

    const JobList& AllJobs() const { return _allJobs; }
    // The job is on the board (free for a worker to take).
    bool Contains(const JobPtr& job) const;
    // The list of one kind, or null while that kind has none.
    const JobList* JobsOfType(JobType jobType) const;

private:
    JobPtr Invalid() const;

    JobList _allJobs;
    std::map<JobType, JobList> _jobsByType;
    // The answer when nothing matches: one job reused (and cleared) so that searching never
    // allocates. Callers only test its kind.
    JobPtr _invalid;
};

}  // namespace Gameplay::Systems::Jobs
