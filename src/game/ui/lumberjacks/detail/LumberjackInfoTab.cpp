/*
 * Shows one worker's name, level and rarity, and runs the two actions that take something away
 * from it: the paid stat reset and firing. Start binds the buttons once, while each Init swaps in
 * a worker and its own set of subscriptions, so the two sets live in separate disposables. Level
 * changes set a dirty flag, and Update turns that into one new refund text. Update also measures
 * the hold on the fire button, fills the progress image and, once the hold is long enough, fires
 * the worker and calls the callback given to Init.
 */
#include "game/ui/lumberjacks/detail/LumberjackInfoTab.h"

#include "engine/Runtime.h"
#include "engine/reactive/MessageBus.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/AttributeData.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/tabbar/OpenShopWindowEvent.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowManager.h"

#include <fmt/format.h>

namespace UI::Windows::Lumberjacks::Detail {

using Gameplay::Model::Lumberjack;
using Gameplay::Model::LumberjackPtr;

// Adds up the points sunk into the four attributes at their current levels; an attribute without
// data counts as 0. Both the refund text and the refund itself come from here, so the amount
// promised and the amount paid follow the same sum.
int LumberjackInfoTab::GetTotalInvestedAp(const Lumberjack& w) const {
    auto invested = [](const Data::AttributeData* data, int level) {
        return data ? data->GetInvestedAttributePoints(level) : 0;
    };
    return invested(_s.ChopStrength, w.ChopPowerLevel.Value()) + invested(_s.ChopSpeed, w.ChopSpeedLevel.Value()) +
           invested(_s.MoveSpeed, w.MoveSpeedNormalLevel.Value()) + invested(_s.CarrySpeed, w.MoveSpeedCarryLevel.Value());
}

void LumberjackInfoTab::Start() {
    // The buttons are this tab's own: bound once, acting on the worker of the latest Init.
    if (_s.ResetButton)
        _s.ResetButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { ResetStats(); }).AddTo(_buttons);
    if (_s.FireButton) {
        _s.FireButton->OnPress()
            .Subscribe([this](const Engine::Rx::Unit&) {
                _isHoldingDown = true;
                // Taken from the same game clock that Update reads, so the difference is the
                // length of the hold in seconds.
                _fireDownTime = GetRuntime().GetTime().GameTime;
            })
            .AddTo(_buttons);
        // A tap is a press and a click at once: it ends the hold like a release.
        auto end = [this](const Engine::Rx::Unit&) { _isHoldingDown = false; };
        _s.FireButton->OnRelease().Subscribe(end).AddTo(_buttons);
        _s.FireButton->OnClick().Subscribe(end).AddTo(_buttons);
    }
}

void LumberjackInfoTab::Init(const LumberjackPtr& lumberjack, std::function<void()> onFire) {
    // The previous worker's subscriptions go first, or its changes would keep writing into labels
    // that now show someone else. The button subscriptions sit in the other disposable and survive
    // this.
    _disposable.Clear();
    _isHoldingDown = false;
    _lumberjack = lumberjack;
    _onFire = std::move(onFire);
    if (!lumberjack) return;
    Lumberjack& w = *lumberjack;
    if (_s.ResetButtonText) {
        int price = _s.CompanyModel ? _s.CompanyModel->StatResetPrice().Value() : 0;
        std::string token = _s.PremiumCurrency ? _s.PremiumCurrency->InTextActiveToken : std::string();
        _s.ResetButtonText->Value = fmt::format("Reset stats <color=#F8E288>{}</color>{}", price, token);
    }
    // Hides the whole fire section for a worker that may not be fired.
    if (_s.FireSection) _s.FireSection->SetActive(w.Fireable);
    if (_s.NameText)
        w.Name.Subscribe([text = _s.NameText](const std::string& n) { text->Value = "Name: " + n; }).AddTo(_disposable);
    if (_s.LevelText)
        w.Level.Subscribe([text = _s.LevelText](const int& l) { text->Value = fmt::format("Level: {}", l); })
            .AddTo(_disposable);
    if (_s.RarityText)
        w.Rarity
            .Subscribe([text = _s.RarityText](const Gameplay::Model::LumberjackRarity& r) {
                text->Value = "Rarity: " + ::UI::Styles::RarityStyles::GetDisplayName(r);
            })
            .AddTo(_disposable);
    // A reset changes five properties in a row; the flag folds these changes into one
    // recalculation in the next Update.
    auto dirty = [this](const int&) { _apDirty = true; };
    for (auto* p : {&w.UnassignedAttributePoints, &w.ChopPowerLevel, &w.ChopSpeedLevel, &w.MoveSpeedNormalLevel,
                    &w.MoveSpeedCarryLevel})
        p->Subscribe(dirty).AddTo(_disposable);
    // Fills the text at once, so it is right for the new worker before the next Update.
    RefreshApText();
}

void LumberjackInfoTab::RefreshApText() {
    _apDirty = false;
    if (!_s.ApText || !_lumberjack) return;
    _s.ApText->Value = fmt::format("Reset all stats.\nYou will get all attribute points ({}) back.",
                                   GetTotalInvestedAp(*_lumberjack));
}

// Gives back every invested point for a price. With 3 unassigned and 7 invested points the worker
// ends at 10 unassigned and all four levels at 0.
void LumberjackInfoTab::ResetStats() {
    if (!_lumberjack) return;
    Lumberjack& w = *_lumberjack;
    // Has to be read before the levels are zeroed, since the sum is derived from them.
    int total = GetTotalInvestedAp(w);
    // With nothing invested there is nothing to give back, so no price is charged either.
    if (total == 0) return;
    double price = _s.CompanyModel ? _s.CompanyModel->StatResetPrice().Value() : 0;
    if (_s.PremiumCurrency && _s.PremiumCurrency->CanAfford(price)) {
        _s.PremiumCurrency->Spend(price);
        w.UnassignedAttributePoints.SetValue(w.UnassignedAttributePoints.Value() + total);
        for (auto* p : {&w.ChopPowerLevel, &w.ChopSpeedLevel, &w.MoveSpeedNormalLevel, &w.MoveSpeedCarryLevel})
            p->SetValue(0);
        return;
    }
    // Reached when the price can't be paid, or when no currency is set. Company level 4 gets the
    // toast, level 5 the shop.
    int level = _s.CompanyModel ? _s.CompanyModel->Level.Value() : 1;
    if (level < ShopUnlockLevel) {
        if (auto* manager = WindowManager::Instance(GetRuntime()))
            if (auto* toast = manager->OpenWindow<ToastMessage>()) toast->Init("Not enough gems", ToastSeconds);
    } else {
        GetRuntime().Bus().Publish(::UI::TabBar::OpenShopWindowEvent{});
    }
}

void LumberjackInfoTab::Update() {
    if (_apDirty) RefreshApText();
    // Outside a hold this is 0, which empties the progress image on the first Update after
    // release. Half a second into a hold gives 0.5 / 2.0, a quarter filled.
    const double held = _isHoldingDown ? GetRuntime().GetTime().GameTime - _fireDownTime : 0;
    if (_s.FireProgressImage) _s.FireProgressImage->SetFillAmount(float(held / FireHoldSeconds));
    if (!_isHoldingDown) return;
    if (held <= FireHoldSeconds) return;
    // Ended before the worker is fired, so the next Update doesn't see the same hold and fire
    // again.
    _isHoldingDown = false;
    if (_s.FireProgressImage) _s.FireProgressImage->SetFillAmount(0);
    if (_lumberjack && _s.LumberjacksModel) _s.LumberjacksModel->FireLumberjack(_lumberjack);
    if (_onFire) _onFire();
}

// Hidden with its tab: the hold ends, the subscriptions stay for when it shows again.
void LumberjackInfoTab::OnDisable() { _isHoldingDown = false; }

// Drops the worker and the callback along with the subscriptions. The buttons stay bound, but
// ResetStats returns without a worker and a completed hold finds nobody to fire.
void LumberjackInfoTab::Clear() {
    _disposable.Clear();
    _isHoldingDown = false;
    _lumberjack.reset();
    _onFire = nullptr;
}

}  // namespace UI::Windows::Lumberjacks::Detail
