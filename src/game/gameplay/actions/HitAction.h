#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Object.h"
#include "game/gameplay/actions/WorkerAction.h"
#include "game/gameplay/systems/jobs/Job.h"

namespace Gameplay::Systems::Jobs {
class JobsList;
}

namespace Gameplay::Actions {

// Chopping and cutting: on every hit of the worker's swing the target loses the worker's
// chop power, the job's progress follows, and once the target is gone the worker gains
// experience and the action finishes. The job is in progress meanwhile.
class HitAction : public WorkerAction {
public:
    ~HitAction() override { _listening.Dispose(); }
    void OnEnter() override;
    void OnExit() override;
    void OnRun() override;

protected:
    HitAction(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets, const char* multiplierParameter);

    // The target of the job, or null when it is gone or of another kind.
    virtual Engine::Component* Target(const Systems::Jobs::Job& job) const = 0;
    virtual bool TargetAlive(Engine::Component& target) const = 0;
    virtual void Hit(Engine::Component& target, View::Lumberjacks::LumberjackView& view) = 0;
    virtual float Health(Engine::Component& target) const = 0;
    virtual float StartHealth(Engine::Component& target) const = 0;
    virtual float ExperienceMultiplier() const = 0;
    virtual float SpeedMultiplier(const View::Lumberjacks::LumberjackView& view) const = 0;
    virtual Engine::Rx::Observable<Engine::Rx::Unit> Hits(View::Lumberjacks::LumberjackAnimationEventListener& l) const = 0;

    Systems::Jobs::JobsList& _inProgressJobs;
    const Data::ExperienceData& _experienceData;

private:
    void OnHit();
    void ListenTo(View::Lumberjacks::LumberjackAnimationEventListener& listener);
    void SetMultiplier(View::Lumberjacks::LumberjackView& view);
    void Done();

    std::string _listenerVariable;
    int _multiplierId;
    Engine::Rx::Disposable _listening;
    Engine::Ref<View::Lumberjacks::LumberjackAnimationEventListener> _listeningTo;
    Engine::Ref<View::Lumberjacks::LumberjackView> _view;
    Engine::Ref<Engine::Component> _target;
    Systems::Jobs::JobPtr _job;
};

}  // namespace Gameplay::Actions
