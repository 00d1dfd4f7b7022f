/*
 * Pays out a finished sub-level and moves the game on to the next one. Init reads the rewards from
 * the open sub-level, shows them and subscribes both buttons to one shared action, which pays,
 * clears the unrewarded mark, requests the next scene and closes. The bonus button differs only in
 * the coins it pays.
 */
#include "game/ui/windows/LevelCompletedWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/analytics/StackedAnalyticsEvent.h"
#include "game/audio/Sound.h"
#include "game/boot/SceneLoader.h"
#include "game/data/MapLevel.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/review/ReviewHelper.h"

namespace UI::Windows {

// Looks just one level ahead: if the next level has no sub-levels, the result is null, as at the
// end of the map.
const Data::MapSubLevel* LevelCompletedWindow::NextAfter(const Data::MapSubLevel& current) {
    if (current.NextSubLevel) return current.NextSubLevel;
    const Data::MapLevel* level = current.ParentLevel;
    if (level && level->NextLevel && !level->NextLevel->SubLevels.empty()) return level->NextLevel->SubLevels.front();
    return nullptr;
}

void LevelCompletedWindow::Start() {
    Window::Start();
    ScaleToInterface(_s.Panel.Particles);
}

void LevelCompletedWindow::Init() {
    Subscriptions().Clear();
    _s.Panel.PlayParticles();
    if (_s.LevelCompletedSound) _s.LevelCompletedSound->Play(Engine::Vector3(0));

    const Data::MapSubLevel* current = _s.LevelModel ? _s.LevelModel->SubLevel() : nullptr;
    // The old subscriptions are already cleared, so on this path the reward buttons do nothing and
    // no amounts are filled in.
    if (!current) {
        Engine::Log::Error("Level completed window - no sub-level is open");
        return;
    }
    const float coins = current->NormalCurrencyCompleteReward;
    const float gems = current->PremiumCurrencyCompleteReward;
    const float bonus = current->AdNormalCurrencyBonusReward;
    _s.Panel.Fill(coins, gems, bonus);

    const Data::MapSubLevel* next = NextAfter(*current);
    // Captures the amounts and the target by value, since Init's locals are gone when a button is
    // pressed. Paying comes before clearing the mark that the reward is still owed.
    auto take = [this, next, gems](float paidCoins) {
        _s.Panel.Pay(paidCoins, gems);
        if (_s.LevelProgress) _s.LevelProgress->SetUnrewardedSubLevelId({});
        StartNextSubLevel(next);
        Close();
    };
    if (_s.Panel.NextButton)
        Subscriptions().Add(
            _s.Panel.NextButton->OnClick().Subscribe([take, coins](const Engine::Rx::Unit&) { take(coins); }));
    // With 100 coins and a bonus of 50 this pays 150; the gems are the same for both buttons.
    if (_s.Panel.BonusButton)
        Subscriptions().Add(_s.Panel.BonusButton->OnClick().Subscribe(
            [take, coins, bonus](const Engine::Rx::Unit&) { take(coins + bonus); }));
}

void LevelCompletedWindow::StartNextSubLevel(const Data::MapSubLevel* nextSubLevel) {
    UI::Review::ReviewHelper* review = _s.ReviewHelper;
    // The flags of the sub-level that starts decide, not those of the one just finished.
    Utils::SceneLoader::LoadGameplayScene(GetRuntime(), nextSubLevel, [review, nextSubLevel] {
        // Captures the helper and the sub-level but not the window, which is closed right after
        // the load is requested. If both flags are set, only the native dialog is shown.
        if (!review || !nextSubLevel || review->PlayerRatedApp()) return;
        if (nextSubLevel->ShowNativeReviewDialogOnFinish)
            review->ShowNativeReviewDialog();
        else if (nextSubLevel->ShowCustomReviewDialogOnFinish)
            review->ShowCustomReviewDialog();
    });
    if (_s.LevelCompletedAnalyticsEvent) _s.LevelCompletedAnalyticsEvent->MarkEvent();
}

}  // namespace UI::Windows
