/*
 * Shows the one pile stage that fits the number of stored logs. Init subscribes through
 * LoadSubscriptions, so a repeated Load replaces the subscription instead of adding a second one.
 */
#include "game/gameplay/view/dropspaces/LogPile.h"

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"

namespace Gameplay::View::DropSpaces {

void LogPile::Init() {
    LoadSubscriptions().Add(Engine::Rx::CombineLatest(LogsStored.AsObservable(), LogsCapacity.AsObservable(),
                                                      [](const int& stored, const int&) { return stored; })
                                .Subscribe([this](const int& stored) { ShowStageFor(stored); }));
}

// With thresholds 0, 5 and 10, a count of 7 picks the stage of 5; below the lowest threshold
// nothing is shown. The old stage is hidden before the new one is shown, so an object listed in
// both stays visible.
void LogPile::ShowStageFor(int logsStored) {
    // The largest threshold not above the stored count; the first of equals wins.
    const Stage* picked = nullptr;
    for (const Stage& stage : _stages)
        if (stage.Logs <= logsStored && (!picked || stage.Logs > picked->Logs)) picked = &stage;
    if (picked == _currentStage) return;
    if (_currentStage)
        for (Engine::GameObject* obj : _currentStage->Objects)
            if (obj) obj->SetActive(false);
    if (picked)
        for (Engine::GameObject* obj : picked->Objects)
            if (obj) obj->SetActive(true);
    _currentStage = picked;
}

}  // namespace Gameplay::View::DropSpaces
