/*
 * Decides which chest the map offers next and runs its opening. The only saved progress is one
 * sub-level id: NextReward resolves it to a sub-level, walks on to the next one with a reward, and
 * sets the view by whether that one is completed. Opening goes through the reward window, whose
 * callback leads to Claimed, which saves the new id and runs NextReward again. The chest therefore
 * moves on when the reward is claimed, not when the button is pressed.
 */
#include "game/ui/map/TreasureChestView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/windows/GenericRewardWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/variables/StringVariable.h"

#include <fmt/format.h>

namespace UI::Map {

using Services::LevelProgress::LevelProgressState;

const char* ToString(TreasureChestView::State state) {
    switch (state) {
        case TreasureChestView::State::Open: return "Open";
        case TreasureChestView::State::Closed: return "Closed";
        case TreasureChestView::State::None: return "None";
    }
    // Reached only by a value outside the enum.
    return "None";
}

void TreasureChestView::Start() {
    // Sets a first state without waiting for a progress change. Later changes work everything out
    // afresh, whichever sub-level they concern.
    NextReward();
    if (_s.LevelProgressService)
        Disposables().Add(_s.LevelProgressService->SubLevelProgressChanged().Subscribe(
            [this](const Data::MapSubLevel* const&) { NextReward(); }));
    if (_s.ChestButton)
        Disposables().Add(_s.ChestButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { OpenChest(); }));
}

const Data::MapSubLevel* TreasureChestView::GetLastRewardedSubLevel() const {
    if (!_s.LevelList) return nullptr;
    const std::string id = _s.LastLevelRewarded ? _s.LastLevelRewarded->CurrentValue() : std::string();
    // No chest taken yet: the first sub-level on the map serves as the starting point, passing
    // over levels that have none.
    if (id.empty()) {
        for (const Data::MapLevel* level : _s.LevelList->Levels)
            if (!level->SubLevels.empty()) return level->SubLevels.front();
        return nullptr;
    }
    for (const Data::MapLevel* level : _s.LevelList->Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels)
            if (sub->Id == id) return sub;
    // An id that is no longer on the map ends here, and NextReward then shows no chest.
    return nullptr;
}

// Steps forward before it tests, so `subLevel` itself is never the answer. From the last sub-level
// of a level it goes to the first of the next level that has any: with level 2 empty, 1-3 is
// followed by 3-1.
const Data::MapSubLevel* TreasureChestView::GetNextReward(const Data::MapSubLevel& subLevel) {
    const Data::MapSubLevel* at = &subLevel;
    while (at) {
        if (at->NextSubLevel) {
            at = at->NextSubLevel;
        } else {
            const Data::MapLevel* next = at->ParentLevel ? at->ParentLevel->NextLevel : nullptr;
            while (next && next->SubLevels.empty()) next = next->NextLevel;
            at = next ? next->SubLevels.front() : nullptr;
        }
        if (at && at->HasReward) return at;
    }
    return nullptr;
}

void TreasureChestView::NextReward() {
    const Data::MapSubLevel* last = GetLastRewardedSubLevel();
    if (!last) {
        _nextRewardSubLevel = nullptr;
        SetView(State::None);
        Engine::Log::Warning("No level with reward");
        return;
    }
    // Set before SetView, which reads it for the text of a closed chest.
    _nextRewardSubLevel = GetNextReward(*last);
    if (!_nextRewardSubLevel) {
        SetView(State::None);
        return;
    }
    // Without a progress service the sub-level counts as not completed and the chest stays shut.
    const bool completed = _s.LevelProgressService && _s.LevelProgressService->GetSubLevelProgressState(
                                                          *_nextRewardSubLevel) == LevelProgressState::Completed;
    SetView(completed ? State::Open : State::Closed);
}

// State::Closed needs _nextRewardSubLevel to be set, as its text is made from it unchecked when
// there is an info text.
void TreasureChestView::SetView(State state) {
    _state = state;
    if (_s.ClosedChest) _s.ClosedChest->SetActive(state == State::Closed);
    if (_s.OpenChest) _s.OpenChest->SetActive(state == State::Open);
    if (_s.ChestButton) _s.ChestButton->Interactable = state == State::Open;
    if (!_s.ChestInfoText) return;
    switch (state) {
        case State::None: _s.ChestInfoText->Value.clear(); break;
        case State::Closed: {
            const int level = _nextRewardSubLevel->ParentLevel ? _nextRewardSubLevel->ParentLevel->Index + 1 : 1;
            // Indexes count from 0 and the text from 1: level index 1 with sub-level index 2 reads
            // "Complete 2-3". A sub-level without a parent is shown under level 1.
            _s.ChestInfoText->Value = fmt::format("Complete {0}-{1}", level, _nextRewardSubLevel->Index + 1);
            break;
        }
        case State::Open: _s.ChestInfoText->Value = "Open chest"; break;
    }
}

void TreasureChestView::OpenChest() {
    if (_state != State::Open || !_nextRewardSubLevel) return;
    if (_s.OpenSound) _s.OpenSound->Play();
    auto* manager = UI::Windows::WindowManager::Instance(GetRuntime());
    auto* window = manager ? manager->OpenWindow<UI::Windows::GenericRewardWindow>() : nullptr;
    // Without a window nothing is saved, so the chest stays open and can be pressed again.
    if (!window) return;
    const Data::MapSubLevel& chest = *_nextRewardSubLevel;
    // The window may outlive this view, so the callback holds a Ref and does nothing once the view
    // is gone.
    Engine::Ref<TreasureChestView> self(this);
    window->Init(chest.NormalCurrencyTreasureReward, chest.NormalCurrencyAdBonusTreasureReward,
                 chest.PremiumCurrencyTreasureReward, "treasure_chest",
                 [self] {
                     if (self) self->Claimed();
                 },
                 true);
}

std::string TreasureChestView::InfoText() const { return _s.ChestInfoText ? _s.ChestInfoText->Value : ""; }

void TreasureChestView::Claimed() {
    if (!_nextRewardSubLevel) {
        Engine::Log::Error("This should never happen");
        return;
    }
    // Saved first, because NextReward reads this id back to find where to go on from.
    if (_s.LastLevelRewarded) _s.LastLevelRewarded->SetCurrentValue(_nextRewardSubLevel->Id);
    NextReward();
}

}  // namespace UI::Map
