#pragma once
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/selection/IClickSelectable.h"
#include "game/gameplay/systems/jobs/Job.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class Animator;
class NavAgent;
class Transform;
namespace Fsm {
class Graph;
class StateMachine;
}  // namespace Fsm
}  // namespace Engine
namespace Audio {
class Sound;
}
namespace Data {
class AttributeData;
class ExperienceData;
class LumberjackVisualsList;
}  // namespace Data
namespace Gameplay::Model {
class BoostersModel;
class CompanyModel;
}  // namespace Gameplay::Model
namespace Gameplay::View::Trees {
class TruncatedTreeView;
}
namespace Gameplay::View::DropSpaces {
class LogStorage;
}

namespace Gameplay::View::Lumberjacks {

class LumberjackAnimationEventListener;
class LumberjackCharacterView;
class LumberjackHudUi;

// One worker in the scene: a character walked by a navigation agent and driven by its own
// state machine, whose actions do the work. Taken from the pool and Init'ed per worker.
class LumberjackView : public Engine::Component, public Selection::IClickSelectable {
public:
    // Editor-set values and references.
    struct Setup {
        bool WanderIfNoJobAvailable = true;
        LumberjackHudUi* HudUi = nullptr;
        Engine::Prefab WorldTextTemplate;
        Engine::Prefab LevelUpEffect;
        Engine::GameObject* FireFootsteps = nullptr;
        Engine::Transform* LogAttachPoint = nullptr;
        Engine::Transform* LeftHandSocket = nullptr;
        Engine::Transform* RightHandSocket = nullptr;
        Engine::Fsm::StateMachine* Fsm = nullptr;
        std::shared_ptr<const Engine::Fsm::Graph> Graph;
        Engine::NavAgent* Agent = nullptr;
        const Data::ExperienceData* ExperienceData = nullptr;
        const Data::LumberjackVisualsList* VisualsList = nullptr;
        const Model::CompanyModel* CompanyModel = nullptr;
        const Model::BoostersModel* BoostersModel = nullptr;
        Audio::Sound* LevelUpSound = nullptr;
        const Data::AttributeData* ChopPowerData = nullptr;
        const Data::AttributeData* ChopSpeedData = nullptr;
        const Data::AttributeData* WalkSpeedData = nullptr;
        const Data::AttributeData* CarrySpeedData = nullptr;
        // Character templates by the looks' template names; "" is the stock character.
        std::map<std::string, Engine::Prefab> CharacterTemplates;
        // Opens the worker's detail window; empty until that window exists.
        std::function<void(LumberjackView&)> OpenDetailWindow;
        // Tells the player why a tap below company level 2 opens nothing.
        std::function<void(LumberjackView&)> DetailWindowLocked;
    };

    // How near a walking worker comes to where it goes (a carrier to a storage: HandOverReach).
    static constexpr float WalkStoppingDistance = 0.3f;
    static constexpr float StuckCheckSeconds = 3.0f;
    static constexpr float StuckDistance = 1.0f;
    // A worker found stuck this many checks in a row at one place gives its job back.
    static constexpr int StuckChecksBeforeGivingUp = 3;
    static constexpr float MoveSpeedDivisor = 7.0f;
    static constexpr float FireFootstepsTimeScale = 1.1f;
    static const int MoveSpeed;  // the animator's "MoveSpeed"

    explicit LumberjackView(Setup setup);

    void Init(const Model::LumberjackPtr& lumberjack);
    // The tap handler.
    void OnSelected() override;

    const Model::LumberjackPtr& Model() const { return _lumberjack; }
    Engine::Animator* Animator() const { return _animator; }
    Engine::NavAgent* Agent() const { return _s.Agent; }
    Engine::Fsm::StateMachine* Fsm() const { return _s.Fsm; }
    LumberjackCharacterView* CharacterView() const { return _characterView.Get(); }
    LumberjackAnimationEventListener* AnimationEventListener() const { return _animationEventListener; }
    LumberjackHudUi* HudUi() const { return _s.HudUi; }
    bool WanderIfNoJobAvailable() const { return _s.WanderIfNoJobAvailable; }
    bool FireFootstepsShown() const;

    float ChopPower() const;
    float ChopSpeed() const;
    float NormalSpeed() const;
    float CarrySpeed() const;

    Systems::Jobs::JobPtr CurrentJob;
    // A job given up as unreachable (stuck on the way, or no path) is not taken again by this
    // worker until something changed: the job moved, or a while passed. Another worker may
    // take it meanwhile.
    static constexpr double GivenUpJobSeconds = 60.0;
    static constexpr float GivenUpJobMoved = 1.0f;
    void GiveUp(const Systems::Jobs::JobPtr& job);
    // The job to leave alone now, if any (null once something changed).
    const Systems::Jobs::Job* AvoidedJob();
    Engine::Ref<DropSpaces::LogStorage> TargetStorage;
    Engine::Transform* LogAttachPoint = nullptr;
    Engine::Transform* LeftHandSocket = nullptr;
    Engine::Transform* RightHandSocket = nullptr;

    // The carried log; Init makes a new property, so old watchers hear nothing more.
    const Engine::Rx::ReactiveProperty<Trees::TruncatedTreeView*>& CarriedTree() const { return *_carriedTree; }
    Trees::TruncatedTreeView* CarriedLog() const { return _carriedTree->Value(); }
    void SetCarriedLog(Trees::TruncatedTreeView* log) { _carriedTree->SetValue(log); }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine SolveAgentStuck();
    // Hands the job back and starts over with the next one.
    void GiveUpJob();
    void StartStuckCheck();
    void UpdateFireFootsteps();
    void OnExperienceChanged(int previous, int current);
    void Dress();

    Setup _s;
    Model::LumberjackPtr _lumberjack;
    Engine::Ref<LumberjackCharacterView> _characterView;
    Engine::Animator* _animator = nullptr;
    LumberjackAnimationEventListener* _animationEventListener = nullptr;
    std::unique_ptr<Engine::Rx::ReactiveProperty<Trees::TruncatedTreeView*>> _carriedTree;
    Engine::Rx::CompositeDisposable _disposable;
    uint64_t _stuckCheck = 0;
    struct GivenUpJob {
        std::weak_ptr<Systems::Jobs::Job> Job;
        Engine::Vector2 Position{0, 0};  // where the job was
        double GameTime = 0;
    } _givenUp;
};

}  // namespace Gameplay::View::Lumberjacks
