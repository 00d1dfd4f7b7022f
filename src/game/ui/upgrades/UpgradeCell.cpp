/*
 * Binds one company upgrade to a set of widgets and sells its next level. Init fills in the fixed
 * texts, then subscribes to the upgrade's level, the coins and the company level; a change in one
 * of them runs Refresh, which sets the level, effect, price and button states again. A click on
 * the buy button alters just the level and the coins, and those same subscriptions bring the
 * result back to the screen. The handlers read _attribute when they fire, so they must not outlive
 * the Init that set it.
 */
#include "game/ui/upgrades/UpgradeCell.h"

#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/ui/styles/StyleConstants.h"

#include <fmt/format.h>

#include <tuple>

namespace UI::Windows::Upgrades {

using Services::CompanyAttributes::CompanyAttribute;
using Services::CompanyAttributes::DoubleCompanyAttribute;
using Services::CompanyAttributes::IntCompanyAttribute;
using Services::PriceFormatter;

namespace {
void Show(Engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
// Takes components and switches the whole object they sit on. An Engine::GameObject* goes to the
// overload above, since a non-template wins on an equal match.
template <typename C>
void Show(C* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}
}  // namespace

std::string UpgradeCell::EffectText(const CompanyAttribute<void>& attribute, int level) {
    // The concrete type picks the number format; an attribute of neither type gets an empty text.
    if (auto* d = dynamic_cast<const DoubleCompanyAttribute*>(&attribute))
        return PriceFormatter::FormatPrice(d->GetEffect(level), d->FixedDecimals) + " " + d->Units;
    if (auto* i = dynamic_cast<const IntCompanyAttribute*>(&attribute))
        return fmt::format("{0} {1}", i->GetEffect(level), i->Units);
    return "";
}

std::string UpgradeCell::PriceText(int price, const Services::Currency& coins, bool affordable) {
    const Engine::Color& colour = affordable ? coins.TextColor : UI::Styles::StyleConstants::InactiveTextColor;
    // The colour tag closes before the token, so the colour covers the number alone.
    return "<color=#" + colour.ToHex6() + ">" + PriceFormatter::FormatPrice(price, false) + "</color> " +
           (affordable ? coins.InTextActiveToken : coins.InTextInactiveToken);
}

void UpgradeCell::Init(CompanyAttribute<void>& attribute) {
    // Must come before the new subscriptions: a reused cell would otherwise keep its old click
    // handler too, and one click could buy two levels.
    _disposable.Clear();
    _attribute = &attribute;
    if (_s.Icon) _s.Icon->SpriteId = attribute.Icon;
    if (_s.TitleText) _s.TitleText->Value = attribute.Name;
    if (_s.DescriptionText) _s.DescriptionText->Value = attribute.Description;
    auto* coins = _s.NormalCurrency;
    auto* company = _s.CompanyModel;

    // The level goes up before the coins go down, so whatever listens to the coins already
    // sees the new level.
    if (_s.UpgradeButton && coins)
        _disposable.Add(_s.UpgradeButton->OnClick().Subscribe([this, coins](const Engine::Rx::Unit&) {
            // Read once, before the level rises, so the amount checked is the amount spent even if
            // GetPrice follows the level.
            const int price = _attribute->GetPrice();
            if (coins->Amount.Value() >= price) {
                _attribute->Level.SetValue(_attribute->Level.Value() + 1);
                coins->Spend(price);
            }
        }));

    // Without both sources the fixed texts stay, but neither Refresh nor the section switch below
    // is hooked up.
    if (!coins || !company) return;
    using Triple = std::tuple<int, double, int>;
    auto levelAndCoins = Engine::Rx::CombineLatest(attribute.Level.AsObservable(), coins->Amount.AsObservable(),
                                                   [](const int& a, const double& c) { return std::pair(a, c); });
    _disposable.Add(Engine::Rx::CombineLatest(levelAndCoins, company->Level.AsObservable(),
                                              [](const std::pair<int, double>& ac, const int& k) {
                                                  return Triple(ac.first, ac.second, k);
                                              })
                        .Subscribe([this](const Triple& t) { Refresh(std::get<0>(t), std::get<1>(t), std::get<2>(t)); }));

    _disposable.Add(company->Level.Subscribe([this](const int& k) {
        const int n = _attribute->GetCompanyLevelNeeded(1);
        Show(_s.LockedSection, k < n);
        Show(_s.UnlockedSection, k >= n);
        if (k < n && _s.LockedText) _s.LockedText->Value = fmt::format("Requires company level {0}", n);
    }));
}

void UpgradeCell::Refresh(int a, double c, int k) {
    CompanyAttribute<void>& attribute = *_attribute;
    // Both buttons and the icon start hidden, so each path below shows just what it needs and
    // nothing lingers from the previous state.
    Show(_s.UpgradeButton, false);
    Show(_s.LowLevelButton, false);
    Show(_s.NotificationIcon, false);
    Show(_s.NextLevelEffectTitle, true);
    Show(_s.NextLevelEffectText, true);

    if (_s.EffectText) _s.EffectText->Value = EffectText(attribute, -1);
    if (_s.NextLevelEffectText) _s.NextLevelEffectText->Value = EffectText(attribute, a + 1);
    if (_s.LevelText) _s.LevelText->Value = fmt::format("Level {0}", a);

    if (a < attribute.MaxLevel()) {
        const int needed = attribute.GetCompanyLevelNeeded(-1);
        // With needed = 4, company level 3 stops here with "Requires company lvl. 4", and level 4
        // goes on to the price.
        if (k < needed) {
            Show(_s.LowLevelButton, true);
            if (_s.LowLevelText) _s.LowLevelText->Value = fmt::format("Requires company lvl. {0}", needed);
            return;
        }
        Show(_s.UpgradeButton, true);
        const int p = attribute.GetPrice();
        const bool affordable = c >= p;
        Show(_s.NotificationIcon, affordable);
        if (_s.UpgradeButton) _s.UpgradeButton->Interactable = affordable;
        // The currency can be dereferenced because Init subscribes Refresh only when it is set.
        if (_s.PriceText) _s.PriceText->Value = PriceText(p, *_s.NormalCurrency, affordable);
    } else {
        Show(_s.NextLevelEffectTitle, false);
        Show(_s.NextLevelEffectText, false);
        Show(_s.LowLevelButton, true);
        if (_s.LowLevelText) _s.LowLevelText->Value = "Max level";
    }
}

}  // namespace UI::Windows::Upgrades
