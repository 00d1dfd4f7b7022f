#include "game/gameplay/actions/HitAction.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

#include <glm/geometric.hpp>
#include "game/data/ExperienceData.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

namespace Gameplay::Actions {

HitAction::HitAction(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets, const char* multiplierParameter)
    : _inProgressJobs(AssetParameter<Systems::Jobs::JobsList>(p, assets, "inProgressJobs", Systems::Jobs::JobsList::InProgressJobsAssetName)),
      _experienceData(AssetParameter<Data::ExperienceData>(p, assets, "experienceData", "ExperienceData")),
      _listenerVariable(p.Variable("animationEventListener", Engine::Fsm::VariableKind::Object)),
      _multiplierId(Engine::Animator::StringToHash(multiplierParameter)) {}

void HitAction::OnEnter() {
    auto* view = EnterWorker();
    if (!view) {
        Finish();
        return;
    }
    _view = Engine::Ref<View::Lumberjacks::LumberjackView>(view);
    _job = view->CurrentJob;
    Engine::Component* target = _job ? Target(*_job) : nullptr;
    if (!target || !TargetAlive(*target)) {
        // Someone else finished it first.
        _job.reset();
        Finish();
        return;
    }
    _target = Engine::Ref<Engine::Component>(target);
    Engine::Vector3 look = target->GetTransform().Position();
    look.y = view->GetTransform().Position().y;  // upright
    if (glm::length(look - view->GetTransform().Position()) > 1e-3f) view->GetTransform().LookAt(look);
    _job->IsStarted = true;
    _inProgressJobs.AddJob(_job);
    SetMultiplier(*view);
    auto* listener = ListenerIn(_listenerVariable);
    if (!listener) {
        Engine::Log::Error("\"{}\" has no animation event listener to work by", Owner().Name());
        Done();
        Finish();
        return;
    }
    ListenTo(*listener);
}

void HitAction::OnRun() {
    // Subscribed when the worker is spawned rather than at its first chop in a busy frame.
    if (auto* listener = ListenerIn(_listenerVariable)) ListenTo(*listener);
}

void HitAction::ListenTo(View::Lumberjacks::LumberjackAnimationEventListener& listener) {
    // One subscription per listener, kept while the job is empty in between: subscribing
    // on every chop would allocate each time a worker starts on a tree.
    if (_listeningTo.Get() == &listener) return;
    _listening.Dispose();
    _listening = Hits(listener).Subscribe([this](const Engine::Rx::Unit&) { OnHit(); });
    _listeningTo = Engine::Ref<View::Lumberjacks::LumberjackAnimationEventListener>(listener);
}

void HitAction::SetMultiplier(View::Lumberjacks::LumberjackView& view) {
    if (auto* animator = view.Animator()) animator->SetFloat(_multiplierId, SpeedMultiplier(view));
}

void HitAction::OnHit() {
    if (!_job) return;  // between jobs: the swing is not ours to count
    auto* view = _view.Get();
    Engine::Component* target = _target.Get();
    if (!view || !target) {
        Done();
        Finish();
        return;
    }
    SetMultiplier(*view);
    float start = StartHealth(*target);
    Hit(*target, *view);
    _job->Progress = start > 0 ? 1.0f - Health(*target) / start : 1.0f;
    if (TargetAlive(*target)) return;
    AddExperience(*view, Gain(start, ExperienceMultiplier()));
    Done();
    Finish();
}

void HitAction::Done() {
    if (_job) _inProgressJobs.RemoveJob(_job);
    _job.reset();
    _target.Reset();
}

void HitAction::OnExit() {
    // Sent away mid-work (the worker left the scene): the marker goes, the job is handed back
    // by whoever sent the worker away.
    if (_job) Done();
}

}  // namespace Gameplay::Actions
