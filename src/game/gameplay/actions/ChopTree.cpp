/*
 * Supplies the tree-specific answers that HitAction asks for: which target to hit, its health, the
 * damage, the swing speed and the experience rate. Swings come from the animation listener's
 * chop-finished stream.
 */
#include "game/gameplay/actions/ChopTree.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "game/data/ExperienceData.h"
#include "game/gameplay/view/lumberjacks/LumberjackAnimationEventListener.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/TreeView.h"

namespace Gameplay::Actions {
using View::Trees::TreeView;

Engine::Component* ChopTree::Target(const Systems::Jobs::Job& job) const { return dynamic_cast<TreeView*>(job.Target.Get()); }
// The static casts here and below check nothing, so they must be given only a component that
// Target returned; its dynamic cast yields null for anything but a tree.
bool ChopTree::TargetAlive(Engine::Component& target) const { return static_cast<TreeView&>(target).IsAlive().Value(); }
void ChopTree::Hit(Engine::Component& target, View::Lumberjacks::LumberjackView& view) {
    static_cast<TreeView&>(target).Chop(view.ChopPower(), view.GetTransform().Position());
}
float ChopTree::Health(Engine::Component& target) const { return static_cast<TreeView&>(target).CurrentHealth.Value(); }
float ChopTree::StartHealth(Engine::Component& target) const { return static_cast<TreeView&>(target).StartHealth; }
float ChopTree::ExperienceMultiplier() const { return _experienceData.XpPerChopFinishedMultiplier; }
// A chop speed of 1.010101 divided by 0.5050505 plays the swing at twice the clip's pace.
float ChopTree::SpeedMultiplier(const View::Lumberjacks::LumberjackView& view) const { return view.ChopSpeed() / NormalChopSpeed; }
Engine::Rx::Observable<Engine::Rx::Unit> ChopTree::Hits(View::Lumberjacks::LumberjackAnimationEventListener& l) const {
    return l.OnChopFinished();
}

}  // namespace Gameplay::Actions
