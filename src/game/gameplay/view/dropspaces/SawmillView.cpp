/*
 * Hides all unlockable scenery at the start, then shows the groups the company level has reached;
 * without a model everything stays hidden.
 */
#include "game/gameplay/view/dropspaces/SawmillView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/CompanyModel.h"

namespace Gameplay::View {

void SawmillView::Start() {
    for (auto& unlock : _unlocks)
        for (Engine::GameObject* obj : unlock.Objects)
            if (obj) obj->SetActive(false);
    if (!_companyModel) {
        Engine::Log::Error("Sawmill - no company model set");
        return;
    }
    Disposables().Add(_companyModel->Level.Subscribe([this](const int& level) { ShowUpTo(level); }));
}

void SawmillView::ShowUpTo(int companyLevel) {
    // Never hides again: the company level only rises.
    for (auto& unlock : _unlocks) {
        // Stopping here relies on rising levels: with 1, 3 and 5, company level 3 shows two
        // groups.
        if (unlock.Level > companyLevel) break;
        for (Engine::GameObject* obj : unlock.Objects)
            if (obj) obj->SetActive(true);
    }
}

}  // namespace Gameplay::View
