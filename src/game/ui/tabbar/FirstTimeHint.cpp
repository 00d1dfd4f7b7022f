/*
 * Runs a short first-level tutorial in a bubble and saves the step it has reached. While enabled
 * and unfinished, a repeating Check compares the trees and storages with the saved step, saves
 * progress, and shows, updates or hides the bubble. A sale of logs ends the last step, and the
 * close button ends the whole hint; both save the final value, after which OnEnable sets up
 * nothing. _delay holds the one pending timer, for either the first showing or the closing.
 */
#include "game/ui/tabbar/FirstTimeHint.h"

#include "engine/Runtime.h"
#include "engine/reactive/MessageBus.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/SharedLists.h"
#include "game/gameplay/view/LogsSoldEvent.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/services/Currency.h"
#include "game/variables/IntVariable.h"

#include <algorithm>

namespace UI::TabBar {

const char* FirstTimeHint::StepText(int step) {
    switch (step) {
        case 0: return "Your workers chop the trees\nby themselves: watch one fall.";
        case 1: return "Its logs are carried\nto the storage.";
        case 2: return "The truck loads the logs\nand pays coins for each one.";
    }
    return "";
}

// Stays true while the bubble shrinks, since Hide switches the object off only when its tween
// ends.
bool FirstTimeHint::IsShown() const { return _s.Bubble && _s.Bubble->GetGameObject().IsActiveSelf(); }

// Without a saved variable the hint counts as finished, so it never appears.
int FirstTimeHint::SavedStep() const { return _s.Step ? std::clamp(_s.Step->CurrentValue(), 0, Steps) : Steps; }

void FirstTimeHint::Save(int step) {
    // Progress only goes up: Check can pass the same step on each tick without a write, and an
    // earlier step cannot undo a dismissal.
    if (_s.Step && step > _s.Step->CurrentValue()) _s.Step->SetCurrentValue(std::min(step, Steps));
}

void FirstTimeHint::OnEnable() {
    _disposable.Clear();
    // Disabling in the middle of a hide can leave the flags and the scale part-way, so each
    // enabling starts afresh.
    _shownStep = -1;
    _finishing = false;
    _hiding = false;
    if (_s.Bubble) {
        _s.Bubble->SetLocalScale(Engine::Vector3(0));
        _s.Bubble->GetGameObject().SetActive(false);
    }
    if (SavedStep() >= Steps) return;
    if (_s.CloseButton)
        _disposable.Add(_s.CloseButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            Save(Steps);  // dismissed for good
            Hide();
        }));
    // The truck's first sale ends the last step; other income (a level-up's coins) does not.
    _disposable.Add(GetRuntime().Bus().Receive<Gameplay::View::LogsSoldEvent>().Subscribe(
        [this](const Gameplay::View::LogsSoldEvent& sale) {
            // With no Coins set, a sale in any currency counts.
            if (SavedStep() >= Steps || _finishing || (_s.Coins && sale.Currency != _s.Coins)) return;
            if (!_s.Level || !_s.Level->IsLoaded || !_s.Level->SubLevel() ||
                _s.Level->SubLevel()->GlobalIndex != FirstSubLevelIndex)
                return;
            _finishing = true;
            Save(Steps);
            Show(Steps - 1);
            // Replaces a first showing that may still be pending in the same timer.
            _delay.Dispose();
            _delay = Engine::Rx::Timer(GetRuntime().GetScheduler(), LastStepSeconds).Subscribe([this](const long&) { Hide(); });
        }));
    _disposable.Add(Engine::Rx::Interval(GetRuntime().GetScheduler(), CheckSeconds).Subscribe([this](const long&) { Check(); }));
}

void FirstTimeHint::OnDisable() {
    // Cleared here, not disposed, because OnEnable adds to the same set again; OnDestroy ends it
    // for good.
    _disposable.Clear();
    _delay.Dispose();
    if (_s.Bubble) _s.Bubble->GetGameObject().SetActive(false);
}

void FirstTimeHint::OnDestroy() {
    _disposable.Dispose();
    _delay.Dispose();
}

int FirstTimeHint::StepReached(int saved) {
    int step = saved;
    auto anyStored = [this] {
        if (!_s.Storages) return false;
        // A storage that is processing counts even when it holds no logs at that moment.
        for (const auto* storage : _s.Storages->DropPoints())
            if (storage && (storage->LogsStored.Value() > 0 || storage->IsProcessing())) return true;
        return false;
    };
    const bool felled = (_s.ChoppedTrees && _s.ChoppedTrees->Count() > 0) || (_s.TruncatedTrees && _s.TruncatedTrees->Count() > 0);
    // The tests run in sequence, so stored logs take step 0 straight to 2, while a felled tree
    // alone takes it to 1. Nothing here leaves step 2; that is left to the sale.
    if (step == 0 && (felled || anyStored())) step = 1;
    if (step == 1 && anyStored()) step = 2;
    return step;
}

void FirstTimeHint::Check() {
    if (_finishing) return;
    const int saved = SavedStep();
    if (saved >= Steps) return;
    const bool firstSubLevel = _s.Level && _s.Level->IsLoaded && _s.Level->SubLevel() &&
                               _s.Level->SubLevel()->GlobalIndex == FirstSubLevelIndex;
    if (!firstSubLevel) {
        if (IsShown()) Hide();
        return;
    }
    const int step = StepReached(saved);
    // Saved before the covered test, so progress made while the bubble is covered still counts.
    Save(step);
    if (_covered && _covered()) {
        if (IsShown()) Hide();
        return;
    }
    if (step == _shownStep && IsShown()) return;
    if (_shownStep < 0 && !IsShown()) {
        // The first showing waits a moment, so the level is seen before the bubble.
        if (!_delay.IsDisposed()) return;
        _delay = Engine::Rx::Timer(GetRuntime().GetScheduler(), ShowDelaySeconds).Subscribe([this](const long&) {
            _delay.Dispose();
            // The step is read when the timer fires: if Check has saved a felled tree during the
            // wait, the bubble opens at step 1 rather than 0.
            if (!_finishing && SavedStep() < Steps) Show(SavedStep());
        });
        return;
    }
    Show(step);
}

void FirstTimeHint::Show(int step) {
    _shownStep = step;
    // Show kills a hide under way further down, so the flag is cleared here instead of at that
    // tween's end.
    _hiding = false;
    if (_s.Text) _s.Text->Value = StepText(step);
    if (_s.StepText) _s.StepText->Value = std::to_string(step + 1) + "/" + std::to_string(Steps);
    if (!_s.Bubble || IsShown()) {
        // A new step on a shown bubble: a short punch says it changed.
        if (_s.Bubble) {
            GetRuntime().Tweens().KillTweensOf(_s.Bubble);
            _s.Bubble->SetLocalScale(Engine::Vector3(1));
            GetRuntime().Tweens().DoPunchScale(*_s.Bubble, Engine::Vector3(0.08f), TweenSeconds).SetLink(GetGameObject());
        }
        return;
    }
    _s.Bubble->GetGameObject().SetActive(true);
    GetRuntime().Tweens().KillTweensOf(_s.Bubble);
    GetRuntime().Tweens().DoScale(*_s.Bubble, Engine::Vector3(1), TweenSeconds).SetEase(Engine::Ease::OutBack).SetLink(GetGameObject());
}

void FirstTimeHint::Hide() {
    // Comes before the test, so a first showing still waiting is cancelled even when no bubble is
    // up.
    _delay.Dispose();
    if (!_s.Bubble || !IsShown() || _hiding) return;  // a hide under way runs to its end
    _hiding = true;
    Engine::Transform* bubble = _s.Bubble;
    GetRuntime().Tweens().KillTweensOf(bubble);
    GetRuntime()
        .Tweens()
        .DoScale(*bubble, Engine::Vector3(0), TweenSeconds)
        .SetEase(Engine::Ease::InBack)
        .SetLink(GetGameObject())
        .OnComplete([this, bubble] {
            _hiding = false;
            bubble->GetGameObject().SetActive(false);
        });
}

}  // namespace UI::TabBar
