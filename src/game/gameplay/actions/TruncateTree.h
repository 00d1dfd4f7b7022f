/*
 * Binds the hit loop of HitAction to chopped trees by overriding its hooks; the subscription, job
 * progress and experience stay in the base class.
 */
#pragma once
#include "game/gameplay/actions/HitAction.h"

namespace Gameplay::Actions {

// Cuts the job's felled trunk into a log, one cut per swing.
class TruncateTree : public HitAction {
public:
    // The base class hashes this name once and writes SpeedMultiplier's result to that animator
    // float on entry and at each counted hit.
    TruncateTree(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets)
        : HitAction(p, assets, "TruncateSpeedMultiplier") {}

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
