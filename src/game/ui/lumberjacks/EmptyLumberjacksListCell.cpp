/*
 * A tap on the button moves the strongest reserve workers into the crew until it is full or the
 * reserve runs out.
 */
#include "game/ui/lumberjacks/EmptyLumberjacksListCell.h"

#include "engine/reactive/Observable.h"
#include "engine/ui/Button.h"
#include "game/gameplay/model/LumberjacksModel.h"

#include <algorithm>

namespace UI::Windows::Lumberjacks {

using Gameplay::Model::LumberjackPtr;

void EmptyLumberjacksListCell::FillCrew(Gameplay::Model::LumberjacksModel& model) {
    // A copy, so the loop doesn't depend on how activation changes the model's own list.
    Gameplay::Model::LumberjackList reserve = model.InactiveLumberjacks;
    std::stable_sort(reserve.begin(), reserve.end(),
                     [](const LumberjackPtr& a, const LumberjackPtr& b) { return a->Level.Value() < b->Level.Value(); });
    // The crew size is read again each round. With two free places and reserve levels 1, 4 and 7,
    // the workers of level 7 and 4 join.
    while (int(model.ActiveLumberjacks.size()) < model.MaxActiveLumberjacks() && !reserve.empty()) {
        LumberjackPtr last = reserve.back();
        reserve.pop_back();
        model.ActivateLumberjack(last);
    }
}

void EmptyLumberjacksListCell::Start() {
    if (_button && _lumberjacksModel)
        _button->OnClick()
            .Subscribe([this](const Engine::Rx::Unit&) { FillCrew(*_lumberjacksModel); })
            .AddTo(_disposable);
}

}  // namespace UI::Windows::Lumberjacks
