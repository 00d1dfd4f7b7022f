/*
 * Ties a worker's model to its object in the level. Init binds the model, dresses the worker in a
 * pooled character and restarts the state machine with that character's objects as variables. From
 * then on Update passes the agent's speed to the animator, a timer switches the fire footsteps,
 * and experience changes bring up floating text and level-up effects. A routine beside these
 * watches for an agent that no longer gets ahead; it first plans the path anew and in the end
 * hands the job back. OnDisable stops the state machine and drops the subscriptions, so a worker
 * that is used again needs a new Init.
 */
#include "game/gameplay/view/lumberjacks/LumberjackView.h"

#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/fsm/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "game/audio/Sound.h"
#include "game/data/AttributeData.h"
#include "game/data/ExperienceData.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/LumberjackVisualsList.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/gameplay/ui/WorldText.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackCharacterView.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/utils/LabelFormat.h"

#include <glm/geometric.hpp>

namespace Gameplay::View::Lumberjacks {

const int LumberjackView::MoveSpeed = Engine::Animator::StringToHash("MoveSpeed");

namespace {
// Without a table the effect is 0, so the getters below give 0 both for a missing table and for a
// missing worker.
float Effect(const Data::AttributeData* data, int level) { return data ? data->GetEffect(level) : 0.0f; }
}  // namespace

LumberjackView::LumberjackView(Setup setup)
    : _s(std::move(setup)), _carriedTree(std::make_unique<Engine::Rx::ReactiveProperty<Trees::TruncatedTreeView*>>(nullptr)) {
    _usesUpdate = true;
    // Taken from _s, as the parameter has already been moved from.
    LogAttachPoint = _s.LogAttachPoint;
    LeftHandSocket = _s.LeftHandSocket;
    RightHandSocket = _s.RightHandSocket;
}

float LumberjackView::ChopPower() const { return _lumberjack ? Effect(_s.ChopPowerData, _lumberjack->ChopPowerLevel.Value()) : 0; }
float LumberjackView::ChopSpeed() const { return _lumberjack ? Effect(_s.ChopSpeedData, _lumberjack->ChopSpeedLevel.Value()) : 0; }
float LumberjackView::NormalSpeed() const {
    return _lumberjack ? Effect(_s.WalkSpeedData, _lumberjack->MoveSpeedNormalLevel.Value()) : 0;
}
float LumberjackView::CarrySpeed() const {
    return _lumberjack ? Effect(_s.CarrySpeedData, _lumberjack->MoveSpeedCarryLevel.Value()) : 0;
}

// Remembers the job with its place and the game time, the two things AvoidedJob measures against.
// A null or invalid job just clears the memory.
void LumberjackView::GiveUp(const Systems::Jobs::JobPtr& job) {
    _givenUp = {};
    if (!job || !job->IsValid()) return;
    _givenUp = {job, job->Position, GetRuntime().GetTime().GameTime};
}

// Gives the job handed back last for as long as it should be left alone, else null. Once the job
// has moved far enough, enough game time has passed or it is no longer valid, the memory is wiped,
// so the job can be chosen again. The memory does not keep the job alive, and neither does the
// returned pointer.
const Systems::Jobs::Job* LumberjackView::AvoidedJob() {
    Systems::Jobs::JobPtr job = _givenUp.Job.lock();
    if (!job) return nullptr;
    const bool moved = glm::length(job->Position - _givenUp.Position) >= GivenUpJobMoved;
    const bool longAgo = GetRuntime().GetTime().GameTime - _givenUp.GameTime >= GivenUpJobSeconds;
    if (moved || longAgo || !job->IsValid()) {
        _givenUp = {};
        return nullptr;
    }
    return job.get();
}

void LumberjackView::Init(const Model::LumberjackPtr& lumberjack) {
    // Comes first so that the timer and experience subscription of an earlier worker do not run on
    // beside the new ones.
    _disposable.Clear();
    _givenUp = {};
    TargetStorage.Reset();
    _carriedTree = std::make_unique<Engine::Rx::ReactiveProperty<Trees::TruncatedTreeView*>>(nullptr);
    _lumberjack = lumberjack;
    // Called for a null worker too, so the display is rebound in either case; everything after the
    // next line needs a model.
    if (_s.HudUi) _s.HudUi->Init(lumberjack, this);
    if (!lumberjack) return;

    Engine::Rx::Timer(GetRuntime().GetScheduler(), 0, 1).Subscribe([this](long) { UpdateFireFootsteps(); }).AddTo(_disposable);
    // Pairwise needs two values before it passes anything on, so binding a worker shows no text by
    // itself. Going from 40 to 55 arrives as (40, 55).
    lumberjack->Experience.AsObservable()
        .Pairwise()
        .Subscribe([this](const std::pair<int, int>& p) { OnExperienceChanged(p.first, p.second); })
        .AddTo(_disposable);

    // Must come before the state machine is set up, which takes the animator and the event
    // listener found here as variables.
    Dress();

    if (auto* fsm = _s.Fsm) {
        // Stopped first, so that no action runs before the variables are set.
        fsm->Stop();
        // A worker used again with the same graph keeps it and only has its variables reset.
        if (fsm->GetGraph() != _s.Graph.get())
            fsm->SetGraph(_s.Graph);
        else
            fsm->ResetVariables();
        auto& vars = fsm->GetVariables();
        if (_animator)
            vars.SetObject("Animator", Engine::Ref<Engine::GameObject>(&_animator->GetGameObject()));
        else
            Engine::Log::Error("Missing animator");
        if (_animationEventListener)
            vars.SetObject("AnimationEventListener",
                           Engine::Ref<Engine::GameObject>(&_animationEventListener->GetGameObject()));
        vars.SetFloat("WaitFallTreeTime", lumberjack->WaitFallTreeTime);
        fsm->Run();
    }
}

// Swaps the character for the one the worker's look asks for. Needs _lumberjack to be set, which
// Init has checked. A look whose template is not listed gets the fallback entry; with neither, the
// worker stays without a character or animator.
void LumberjackView::Dress() {
    auto& pool = GetRuntime().Pool();
    // A scene load returns every pooled object at once, our old character too, and another
    // worker may have taken it since: only a character still hanging from us is ours to return.
    if (auto* old = _characterView.Get(); old && old->GetTransform().Parent() == &GetTransform())
        pool.Release(old->GetGameObject());
    // Cleared before the early returns below, so that none of them leaves a pointer to the
    // character just given back.
    _characterView.Reset();
    _animator = nullptr;
    _animationEventListener = nullptr;
    if (!_s.VisualsList) return;
    const Data::LumberjackVisualData& look = _s.VisualsList->Get(_lumberjack->VisualsId.Value());
    auto it = _s.CharacterTemplates.find(look.CharacterTemplate);
    if (it == _s.CharacterTemplates.end()) it = _s.CharacterTemplates.find("");
    if (it == _s.CharacterTemplates.end()) return;
    Engine::GameObject& obj = pool.Take(it->second, &GetTransform());
    // A pooled object may still have the placement of its last use. The quaternion is written w
    // first, so this one means no turn.
    obj.GetTransform().SetLocalPosition(Engine::Vector3(0));
    obj.GetTransform().SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    auto* character = obj.GetComponent<LumberjackCharacterView>();
    if (!character) return;
    character->Init(look);
    _characterView = Engine::Ref<LumberjackCharacterView>(character);
    _animator = character->Animator();
    _animationEventListener = character->AnimationEventListener();
}

void LumberjackView::Start() { StartStuckCheck(); }

void LumberjackView::OnEnable() {
    // Routines end while their object is inactive, so a worker back from the pool needs its
    // stuck check again.
    if (HasStarted()) StartStuckCheck();
}

// Stops the running check before starting another, so there is at most one however often this is
// called.
void LumberjackView::StartStuckCheck() {
    if (_stuckCheck) StopRoutine(_stuckCheck);
    _stuckCheck = StartRoutine(SolveAgentStuck());
}

void LumberjackView::Update() {
    // LumberjackPoseView multiplies by the same divisor to get the ground speed back for its
    // stride, so both sides have to use the one constant.
    if (_animator && _s.Agent) _animator->SetFloat(MoveSpeed, glm::length(_s.Agent->Velocity()) / MoveSpeedDivisor);
}

void LumberjackView::OnDisable() {
    // Back in the pool: the work stops (the actions let go of their listeners) and the
    // experience display ends.
    if (_s.Fsm) _s.Fsm->Stop();
    _disposable.Clear();
}

// Compares the worker's position from check to check, but only while the agent has a finished path
// and is still farther from its goal than the stopping distance. Standing at work or waiting for a
// path therefore never counts as stuck and sets the count back to 0.
Engine::Routine LumberjackView::SolveAgentStuck() {
    Engine::Vector3 remembered = GetTransform().Position();
    // Where the last stuck checks fired, and how many in a row at that place.
    Engine::Vector3 stuckAt(0);
    int stuckCount = 0;
    for (;;) {
        co_await Engine::WaitForSeconds{StuckCheckSeconds};
        Engine::NavAgent* agent = _s.Agent;
        if (!agent || !agent->IsActiveAndEnabled()) continue;
        if (!agent->PathPending() && agent->HasPath() && agent->RemainingDistance() > agent->StoppingDistance()) {
            Engine::Vector3 now = GetTransform().Position();
            if (glm::length(now - remembered) < StuckDistance) {
                // The count goes on only near the place of the last stuck check; elsewhere it
                // starts again at 1. With a limit of 3, two checks in a row at one spot would each
                // plan a new path and the third would give the job up.
                stuckCount = stuckCount > 0 && glm::length(now - stuckAt) < StuckDistance ? stuckCount + 1 : 1;
                stuckAt = now;
                if (stuckCount >= StuckChecksBeforeGivingUp) {
                    // A new path to the same place has not helped: someone else may do better.
                    stuckCount = 0;
                    Engine::Log::Info("Agent was Stuck");
                    GiveUpJob();
                } else {
                    // Saved before the path is cleared, so that the same goal can be set again and
                    // a new path is planned from here.
                    Engine::Vector3 destination = agent->Destination();
                    agent->ResetPath();
                    agent->SetDestination(destination);
                    Engine::Log::Info("Agent was Stuck");
                }
            } else {
                stuckCount = 0;
            }
            remembered = now;
        } else {
            stuckCount = 0;
        }
    }
}

void LumberjackView::GiveUpJob() {
    const Engine::Vector3 at = GetTransform().Position();
    Engine::Log::Warning("\"{}\" is stuck at ({:.1f}, {:.1f}) and hands its job back", GetGameObject().Name(), at.x, at.z);
    if (_s.Agent) _s.Agent->ResetPath();
    // Noted before the work is handed back and the graph restarts, so that AvoidedJob already
    // names this job when the next one is chosen.
    GiveUp(CurrentJob);
    if (auto* level = GetRuntime().Scenes().FindObjectOfType<LevelView>()) level->HandBackWork(*this);
    // Start over: the next job is chosen from here.
    if (auto* fsm = _s.Fsm) {
        // The variables are not reset here as they are in Init: the restarted graph still needs
        // the animator and listener stored in them.
        fsm->Stop();
        fsm->Run();
    }
}

bool LumberjackView::FireFootstepsShown() const { return _s.FireFootsteps && _s.FireFootsteps->IsActiveSelf(); }

void LumberjackView::UpdateFireFootsteps() {
    if (!_s.FireFootsteps) return;
    bool show = (_s.BoostersModel && _s.BoostersModel->SpeedUpEnabled()) ||
                GetRuntime().GetTime().TimeScale > FireFootstepsTimeScale;
    // Leaves a running effect alone; otherwise each tick of the timer would start the particles
    // over.
    if (_s.FireFootsteps->IsActiveSelf() == show) return;
    _s.FireFootsteps->SetActive(show);
    // A particle system stops when its object is switched off.
    if (show)
        if (auto* particles = _s.FireFootsteps->GetComponent<Engine::ParticleSystem>()) particles->Play();
}

// Measures both values against the experience needed at the current level. With 100 needed, 80 to
// 95 shows "15xp", 95 to 110 shows "15xp" and plays the level-up effect and sound, and 110 to 120
// shows nothing while the level stays the same. A falling value shows nothing either.
void LumberjackView::OnExperienceChanged(int previous, int current) {
    if (!_s.ExperienceData || !_lumberjack) return;
    int next = _s.ExperienceData->GetXpForNextLevel(_lumberjack->Level.Value());
    auto& pool = GetRuntime().Pool();
    if (previous < current && previous < next && _s.WorldTextTemplate.Build) {
        Engine::Vector3 at = (_s.HudUi ? _s.HudUi->GetTransform().Position() : GetTransform().Position()) + Engine::Vector3(0, 1, 0);
        auto& obj = pool.Take(_s.WorldTextTemplate, at, Engine::Quaternion(1, 0, 0, 0));
        if (auto* text = obj.GetComponent<UI::WorldText>())
            text->Animate(::Utils::LabelFormat::Format("{0}xp", current - previous), Engine::Color{1, 1, 1, 1}, 1.5f, 2.0f);
    }
    if (previous < next && next <= current) {
        if (_s.LevelUpEffect.Build) {
            auto& obj = pool.Take(_s.LevelUpEffect, GetTransform().Position(), Engine::Quaternion(1, 0, 0, 0));
            if (auto* effect = obj.GetComponent<UI::ParticleEffect>()) effect->Play(&GetTransform(), Engine::Vector3(0));
        }
        if (_s.LevelUpSound) _s.LevelUpSound->Play(GetTransform().Position());
    }
}

void LumberjackView::OnSelected() {
    if (!_lumberjack || !_lumberjack->Selectable) return;
    if (!_s.CompanyModel) return;
    // Up to company level 1 a tap leads to the locked handler instead of the detail window. Either
    // handler may be unset, and the tap then does nothing.
    if (_s.CompanyModel->Level.Value() <= 1) {
        if (_s.DetailWindowLocked) _s.DetailWindowLocked(*this);
        return;
    }
    if (_s.OpenDetailWindow) _s.OpenDetailWindow(*this);
}

}  // namespace Gameplay::View::Lumberjacks
