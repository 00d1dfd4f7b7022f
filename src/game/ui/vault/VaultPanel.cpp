/*
 * Shows the passive income and the vault's contents as text, and opens the claim window from a
 * button. Start makes the subscriptions, and the text functions build their strings purely from
 * the values passed in. The vault's text goes through a filter first: the amount is rounded to
 * what the display can show and compared with the last one shown.
 */
#include "game/ui/vault/VaultPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/passiveincome/PassiveIncomeService.h"
#include "game/ui/vault/VaultClaimWindow.h"
#include "game/ui/windows/WindowManager.h"

#include <cmath>

namespace UI::Windows::Other {

using Services::PriceFormatter;

std::string VaultPanel::IncomeText(double ratePerSecond, const Services::Currency& coins) {
    // The rate is per second and the text per hour: 2.5 a second shows as 2.5 * 60 * 60 = 9000.
    return "Passive income: <color=#" + coins.TextColor.ToHex6() + ">" +
           PriceFormatter::FormatPrice(ratePerSecond * 60 * 60, false) + coins.InTextActiveToken + "</color>/h";
}

std::string VaultPanel::StoredText(double vault, double capacity, const Services::Currency& coins,
                                   bool spaceBeforeToken) {
    return "Vault: <color=#" + coins.TextColor.ToHex6() + ">" + PriceFormatter::FormatPrice(vault, false) + " / " +
           PriceFormatter::FormatPrice(capacity, false) + (spaceBeforeToken ? " " : "") + coins.InTextActiveToken;
}

std::string VaultPanel::AmountText(double amount, const Services::Currency& coins) {
    return PriceFormatter::FormatPrice(amount, false) + " " + coins.InTextActiveToken;
}

double VaultPanel::ShownPrecision(double amount) {
    // The short format shows whole coins below 1000 and three digits above.
    if (!(amount >= 1000)) return std::round(amount);
    // The step is the place value of the third digit. For 12345, log10 is about 4.09, the floor is
    // 4, and 10^(4 - 2) = 100, so the result is 12300. The branch above takes amounts under 1000,
    // zero and negatives included, so the logarithm gets only positive numbers.
    const double step = std::pow(10.0, std::floor(std::log10(amount)) - 2);
    return std::round(amount / step) * step;
}

void VaultPanel::Start() {
    auto* data = _s.PassiveIncomeData;
    auto* coins = _s.NormalCurrency;
    // Without the data or the coins nothing is bound, and that includes the open button.
    if (!data || !coins) return;
    if (_s.IncomeText)
        Disposables().Add(data->PassiveIncomePerSecond.Subscribe(
            [this, coins](const double& rate) { _s.IncomeText->Value = IncomeText(rate, *coins); }));
    if (_s.VaultStoredText && _s.VaultCapacity) {
        auto* capacity = _s.VaultCapacity;
        // The level's value is dropped; it is combined in only so that an upgrade of the capacity
        // runs the handler even while the vault stands still.
        Disposables().Add(Engine::Rx::CombineLatest(data->VaultAmount.AsObservable(), capacity->Level.AsObservable(),
                                                    [](const double& v, const int&) { return v; })
                              .Subscribe([this, coins, capacity](const double& vault) {
                                  // The vault moves every frame; the text only when what it
                                  // shows changes, so steady frames build no strings.
                                  const double shown = ShownPrecision(vault);
                                  const double cap = Services::PassiveIncome::PassiveIncomeService::Capacity(capacity);
                                  // Exact comparison works because equal inputs round to the same
                                  // number: 12310 and 12340 both give 12300, so moving between
                                  // them leaves the text alone.
                                  if (shown == _shownVault && cap == _shownCapacity) return;
                                  _shownVault = shown;
                                  _shownCapacity = cap;
                                  _s.VaultStoredText->Value = StoredText(
                                      vault, Services::PassiveIncome::PassiveIncomeService::Capacity(capacity), *coins,
                                      false);
                              }));
    }
    if (_s.OpenVaultButton)
        Disposables().Add(_s.OpenVaultButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) {
            auto* manager = WindowManager::Instance(GetRuntime());
            if (!manager) return;
            // Init has to follow each opening, as it ties the window's texts to the vault and
            // decides on the bonus button. It is skipped when no window comes back.
            if (auto* window = manager->OpenWindow<VaultClaimWindow>()) window->Init();
        }));
}

}  // namespace UI::Windows::Other
