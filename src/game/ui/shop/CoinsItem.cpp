/*
 * Runs one offer that trades gems for coins. Start attaches the click and keeps the button's
 * dimming in step with the gem balance, while Buy makes its own check of that balance, because a
 * dimmed button still takes clicks. Either outcome of the trade is reported by a toast.
 */
#include "game/ui/shop/CoinsItem.h"

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowManager.h"

#include <fmt/format.h>

namespace UI::Shop {
namespace {
// Without a window manager, or when the toast does not open, the message is dropped silently.
void Toast(Engine::Runtime& runtime, const std::string& text, float seconds) {
    auto* manager = UI::Windows::WindowManager::Instance(runtime);
    if (!manager) return;
    if (auto* toast = manager->OpenWindow<UI::Windows::ToastMessage>()) toast->Init(text, seconds);
}
}  // namespace

void CoinsItem::Start() {
    if (_s.Button) Disposables().Add(_s.Button->OnClick().Subscribe([this](const Engine::Rx::Unit&) { Buy(); }));
    // The price is fixed, so this text is written once and needs no subscription.
    if (_s.PriceText && _s.PremiumCurrency)
        _s.PriceText->Value = fmt::format("{0} {1}", _s.Price, _s.PremiumCurrency->InTextActiveToken);
    // Too few gems: it looks disabled, and a click still says so.
    if (_s.Button && _s.PremiumCurrency)
        Disposables().Add(_s.PremiumCurrency->Amount.Subscribe(
            [this](const double& gems) { _s.Button->Dimmed = gems < double(_s.Price); }));
}

// Rewrites the amount each time the item is enabled, unlike the price.
void CoinsItem::OnEnable() {
    if (_s.AmountText) _s.AmountText->Value = Services::PriceFormatter::FormatPrice(_s.Reward, false);
}

void CoinsItem::Buy() {
    // Both currencies are needed before anything moves, so a missing one cannot cause half a
    // trade.
    if (!_s.NormalCurrency || !_s.PremiumCurrency) return;
    // A balance equal to the price is enough, in line with the dimming test: at a price of 50, 50
    // gems buy and 49 do not.
    if (_s.PremiumCurrency->Amount.Value() >= _s.Price) {
        _s.NormalCurrency->AddMoneySafe(_s.Reward);
        _s.PremiumCurrency->Spend(_s.Price);
        if (_s.TradeSound) _s.TradeSound->Play();
        Toast(GetRuntime(), fmt::format("+{}{}", Services::PriceFormatter::FormatPrice(_s.Reward, false),
                          _s.NormalCurrency->InTextActiveToken),
              BoughtToastSeconds);
    } else {
        Toast(GetRuntime(), "Not enough gems!", NotEnoughToastSeconds);
    }
}

}  // namespace UI::Shop
