/*
 * Ties the claim window to the live vault amount and carries out the claim. Init drops the
 * handlers of the previous opening, then subscribes the texts to the vault and both buttons to
 * ClaimMoney. A click reads the vault at that moment, not the amount seen by Init. ClaimMoney then
 * pays, zeroes the vault and closes.
 */
#include "game/ui/vault/VaultClaimWindow.h"

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/passiveincome/PassiveIncomeService.h"
#include "game/ui/vault/VaultPanel.h"
#include "game/variables/BoolVariable.h"

namespace UI::Windows::Other {

void VaultClaimWindow::Init() {
    // Init can run again on a reused window; handlers left from before would make one click run
    // ClaimMoney twice.
    Subscriptions().Clear();
    auto* data = _s.PassiveIncomeData;
    auto* coins = _s.NormalCurrency;
    if (!data || !coins) return;

    if (_s.ClaimText) _s.ClaimText->TextColor = coins->TextColor;
    if (_s.BonusText) _s.BonusText->TextColor = coins->TextColor;
    auto* capacity = _s.VaultCapacity;
    // The level only triggers a refresh and its value is dropped. Return(1) gives CombineLatest a
    // second value to work with when there is no capacity, so the texts still follow the vault.
    Subscriptions().Add(
        Engine::Rx::CombineLatest(data->VaultAmount.AsObservable(),
                                  capacity ? capacity->Level.AsObservable() : Engine::Rx::Return(1),
                                  [](const double& v, const int&) { return v; })
            .Subscribe([this, coins, capacity](const double& vault) {
                if (_s.StoredText)
                    _s.StoredText->Value = VaultPanel::StoredText(
                        vault, Services::PassiveIncome::PassiveIncomeService::Capacity(capacity), *coins, true);
                if (_s.ClaimText) _s.ClaimText->Value = VaultPanel::AmountText(vault, *coins);
                if (_s.BonusText) _s.BonusText->Value = VaultPanel::AmountText(vault * BonusMultiplier, *coins);
            }));

    if (_s.NormalButton)
        Subscriptions().Add(_s.NormalButton->OnClick().Subscribe(
            [this, data](const Engine::Rx::Unit&) { ClaimMoney(data->VaultAmount.Value()); }));
    const bool bonus = _s.BonusOffersEnabled && _s.BonusOffersEnabled->CurrentValue();
    if (_s.BonusButton) {
        _s.BonusButton->GetGameObject().SetActive(bonus);
        Subscriptions().Add(_s.BonusButton->OnClick().Subscribe(
            [this, data](const Engine::Rx::Unit&) { ClaimMoney(data->VaultAmount.Value() * BonusMultiplier); }));
    }
}

// The amount comes by value, so zeroing the vault cannot change what is paid: a vault of 200 pays
// 200, or 350 through the bonus button.
void VaultClaimWindow::ClaimMoney(double amount) {
    if (_s.NormalCurrency) _s.NormalCurrency->AddMoneySafe(amount);
    if (_s.PassiveIncomeData) _s.PassiveIncomeData->VaultAmount.SetValue(0);
    if (_s.ClaimSound) _s.ClaimSound->Play();
    Close();
}

}  // namespace UI::Windows::Other
