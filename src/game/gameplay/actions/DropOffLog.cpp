/*
 * Ends a carry at the storage. Entry only stores the worker's view; the hand-over runs in the
 * first update that finds LogProcessingTime no longer above zero, so a worker may stand here for
 * many frames. CarriedLog and TargetStorage are read from the view, where PickUpLog left them, so
 * that action has to come first.
 */
#include "game/gameplay/actions/DropOffLog.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "game/data/ExperienceData.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/lumberjacks/LumberjackView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"

namespace Gameplay::Actions {

DropOffLog::DropOffLog(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets)
    : _experienceData(AssetParameter<Data::ExperienceData>(p, assets, "experienceData", "ExperienceData")) {}

void DropOffLog::OnEnter() {
    auto* view = EnterWorker();
    if (!view) {
        Finish();
        return;
    }
    _view = Engine::Ref<View::Lumberjacks::LumberjackView>(view);
}

void DropOffLog::OnUpdate() {
    auto* view = _view.Get();
    auto* log = view ? view->CarriedLog() : nullptr;
    auto* storage = view ? view->TargetStorage.Get() : nullptr;
    if (!view || !log || !storage) {
        Engine::Log::Warning("\"{}\" reached a storage with nothing to hand over", Owner().Name());
        Finish();
        return;
    }
    if (storage->LogProcessingTime > 0) return;  // busy with an earlier log

    const int value = log->LogValue();
    storage->AnimateTreeProcessing(value);
    log->Dropped();
    if (auto* agent = view->Agent()) agent->SetSpeed(view->NormalSpeed());
    // The gain rests on the felled tree's starting health, not on the log: 80 health at a
    // multiplier of 0.5 gives 40. A log without an original tree gains nothing.
    float health = log->OriginalTree() ? log->OriginalTree()->StartHealth : 0.0f;
    // Added once: doubling on every delivery would grow without bound whatever the tables say.
    AddExperience(*view, Gain(health, _experienceData.XpPerCarryFinishedMultiplier));
    log->IsCarried = false;
    log->CarriedBy = nullptr;
    // PickUpLog may have parented the log to the worker's attach point; it is detached before
    // release so that the pooled object does not stay under the worker.
    log->GetTransform().SetParent(nullptr, true);
    Owner().GetRuntime().Pool().Release(log->GetGameObject());
    view->SetCarriedLog(nullptr);
    Finish();
}

}  // namespace Gameplay::Actions
