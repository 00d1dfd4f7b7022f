/*
 * Answers HitAction's questions for a chopped tree. The base class runs the work: on entry it
 * calls Target and TargetAlive, then at each event from Hits it sets the swing speed, applies Hit
 * and compares Health with StartHealth. Nothing is stored here.
 */
#include "game/gameplay/actions/TruncateTree.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "game/data/ExperienceData.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"

namespace Gameplay::Actions {
using View::Trees::ChoppedTreeView;

Engine::Component* TruncateTree::Target(const Systems::Jobs::Job& job) const {
    // A missing target or one of another kind becomes null, which makes HitAction drop the job and
    // finish.
    return dynamic_cast<ChoppedTreeView*>(job.Target.Get());
}
bool TruncateTree::TargetAlive(Engine::Component& target) const {
    // The unchecked cast here and in the methods below relies on HitAction passing on only what
    // Target returned.
    return static_cast<ChoppedTreeView&>(target).IsAlive().Value();
}
void TruncateTree::Hit(Engine::Component& target, View::Lumberjacks::LumberjackView& view) {
    static_cast<ChoppedTreeView&>(target).Truncate(view.ChopPower());
}
float TruncateTree::Health(Engine::Component& target) const {
    return static_cast<ChoppedTreeView&>(target).CurrentHealth.Value();
}
float TruncateTree::StartHealth(Engine::Component& target) const { return static_cast<ChoppedTreeView&>(target).StartHealth; }
float TruncateTree::ExperienceMultiplier() const { return _experienceData.XpPerTruncateFinishedMultiplier; }
float TruncateTree::SpeedMultiplier(const View::Lumberjacks::LumberjackView& view) const { return view.ChopSpeed(); }
Engine::Rx::Observable<Engine::Rx::Unit> TruncateTree::Hits(View::Lumberjacks::LumberjackAnimationEventListener& l) const {
    return l.OnTruncateFinished();
}

}  // namespace Gameplay::Actions
