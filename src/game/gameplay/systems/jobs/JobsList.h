#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/systems/jobs/Job.h"

namespace Gameplay::Systems::Jobs {

// An observable list of jobs: the jobs waiting for a start, or the jobs in progress. The job
// markers follow its two streams.
class JobsList : public Engine::DataAsset {
public:
    static constexpr const char* WaitingJobsAssetName = "WaitingJobs";
    static constexpr const char* InProgressJobsAssetName = "InProgressJobs";

    // A new empty list and new streams: earlier subscribers hear nothing more.
    void Init();
    // Appends, then emits the job on OnJobAdded.
    void AddJob(const JobPtr& job);
    // Removes the first occurrence if any, then emits the job on OnJobRemoved either way.
    void RemoveJob(const JobPtr& job);

    const JobList& Jobs() const { return _jobs; }
    bool Contains(const JobPtr& job) const;
    Engine::Rx::Observable<JobPtr> OnJobAdded() const { return _onJobAdded.AsObservable(); }
    Engine::Rx::Observable<JobPtr> OnJobRemoved() const { return _onJobRemoved.AsObservable(); }

private:
    JobList _jobs;
    Engine::Rx::Subject<JobPtr> _onJobAdded;
    Engine::Rx::Subject<JobPtr> _onJobRemoved;
};

}  // namespace Gameplay::Systems::Jobs
