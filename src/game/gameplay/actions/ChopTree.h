#pragma once
#include "game/gameplay/actions/HitAction.h"

namespace Gameplay::Actions {

// Fells the job's standing tree, one chop per swing.
class ChopTree : public HitAction {
public:
    // A chop speed of this much swings at the clip's own pace.
    static constexpr float NormalChopSpeed = 0.5050505f;

    ChopTree(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets) : HitAction(p, assets, "ChopSpeedMultiplier") {}

protected:
    Engine::Component* Target(const Systems::Jobs::Job& job) const override;
    bool TargetAlive(Engine::Component& target) const override;
    void Hit(Engine::Component& target, View::Lumberjacks::LumberjackView& view) override;
    float Health(Engine::Component& target) const override;
    float StartHealth(Engine::Component& target) const override;
    float ExperienceMultiplier() const override;
    float SpeedMultiplier(const View::Lumberjacks::LumberjackView& view) const override;
    Engine::Rx::Observable<Engine::Rx::Unit> Hits(View::Lumberjacks::LumberjackAnimationEventListener& l) const override;
};

}  // namespace Gameplay::Actions
