/*
 * Turns the company's pending level-up into labels and buttons, then carries it out on a click.
 * Init reads the level and the three rewards from the model once, writes the texts and hands the
 * same amounts to the click handlers, so what is paid is what was shown. Each handler pays first,
 * then calls LevelUp on the model and closes the window. The stored level stays at the value
 * before the level-up, and the review check relies on that.
 */
#include "game/ui/windows/company/CompanyLevelUpWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/data/UnlockStrings.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/services/Currency.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/utils/LabelFormat.h"
#include "game/variables/BoolVariable.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace UI::Windows::Company {

namespace {

using Services::PriceFormatter;

// Content writes line breaks in unlock texts as the two characters \ and n.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a lone backslash at the end of the text as it is; a backslash
        // before any other character is copied too.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void Show(Engine::Component* c, bool shown) {
    if (c) c->GetGameObject().SetActive(shown);
}

std::string Colored(const std::string& text, const Services::Currency& currency) {
    return "<color=#" + currency.TextColor.ToHex6() + ">" + text + "</color>";
}

}  // namespace

void CompanyLevelUpWindow::Start() {
    Window::Start();
    ScaleToInterface(_s.Particles);
}

void CompanyLevelUpWindow::Init() {
    // Filling the window again must drop the earlier click handlers first, or one click would pay
    // and level up once for each Init.
    Subscriptions().Clear();
    if (!_s.CompanyModel) {
        Engine::Log::Error("CompanyLevelUpWindow - no company model set");
        return;
    }
    Gameplay::Model::CompanyModel& company = *_s.CompanyModel;
    if (_s.Particles) _s.Particles->Play(nullptr, Engine::Vector3(0));
    if (_s.Sound) _s.Sound->Play(Engine::Vector3(0));

    // The labels show the level being reached while the model still holds the old one: at level 4
    // they read 5, and the unlock text is looked up for 5.
    _level = company.Level.Value();
    const int next = _level + 1;
    if (_s.ReachedLevelText) _s.ReachedLevelText->Value = ::Utils::LabelFormat::Format("Reached level {0}", next);
    if (_s.LevelText) _s.LevelText->Value = ::Utils::LabelFormat::Format("{0}", next);

    std::optional<std::string> unlock = _s.UnlockStrings ? _s.UnlockStrings->GetUnlockedString(next) : std::nullopt;
    if (unlock && _s.UnlockSubtitleText) _s.UnlockSubtitleText->Value = WithLineBreaks(*unlock);
    Show(_s.UnlockTitleText, unlock.has_value());
    Show(_s.UnlockSubtitleText, unlock.has_value());

    // The rewards of the level the company has now, read before the level-up.
    const double normal = company.RewardPerLevelNormal().Value();
    const double premium = company.RewardPerLevelPremium().Value();
    const double bonus = company.RewardPerLevelAd().Value();
    // A reward of zero hides its line. The text is set regardless, which does no harm on a hidden
    // object.
    Show(_s.RewardNormalCurrency, normal > 0);
    if (_s.RewardNormalCurrency && _s.NormalCurrency)
        _s.RewardNormalCurrency->Value =
            Colored(_s.NormalCurrency->InTextActiveToken + " +" + PriceFormatter::FormatPrice(normal, false), *_s.NormalCurrency);
    Show(_s.RewardBonusCurrency, premium > 0);
    if (_s.RewardBonusCurrency && _s.PremiumCurrency)
        _s.RewardBonusCurrency->Value = Colored(
            _s.PremiumCurrency->InTextActiveToken + " +" + PriceFormatter::FormatPrice(premium, false), *_s.PremiumCurrency);
    if (_s.AdBonusAmountText)
        _s.AdBonusAmountText->Value = fmt::format("+{}{}", PriceFormatter::FormatPrice(bonus, false),
                                                  _s.NormalCurrency ? _s.NormalCurrency->InTextActiveToken : std::string());

    // All three conditions are needed: a bonus to give, the variable being set and its value being
    // true. A missing variable therefore means no offer, and the centered continue button stands
    // in for the other two.
    const bool offerBonus = bonus > 0 && _s.BonusOffersEnabled && _s.BonusOffersEnabled->CurrentValue();
    Show(_s.AdButton, offerBonus);
    Show(_s.ContinueButton, offerBonus);
    Show(_s.ContinueButtonCenter, !offerBonus);

    // The amounts are captured by value. The model pointer needs no test inside the handlers,
    // because they are added only after the check at the top of Init.
    if (_s.AdButton)
        Subscriptions().Add(_s.AdButton->OnClick().Subscribe([this, normal, premium, bonus](const Engine::Rx::Unit&) {
            if (_s.NormalCurrency) {
                _s.NormalCurrency->AddMoneySafe(normal);
                _s.NormalCurrency->AddMoneySafe(bonus);
            }
            if (_s.PremiumCurrency) _s.PremiumCurrency->AddMoneySafe(premium);
            _s.CompanyModel->LevelUp();
            Close();
        }));
    auto onContinue = [this, normal, premium](const Engine::Rx::Unit&) {
        // Together with the test for multiples of 4 this asks at levels 4, 8, 16 and 20, but not
        // at 12 or 24, which are multiples of 3 as well.
        if (_level % 3 != 0) CheckReviewDialog();
        Pay(normal, premium);
        _s.CompanyModel->LevelUp();
        Close();
    };
    // Both continue buttons share one handler, so whichever is shown pays and levels up alike.
    if (_s.ContinueButton) Subscriptions().Add(_s.ContinueButton->OnClick().Subscribe(onContinue));
    if (_s.ContinueButtonCenter) Subscriptions().Add(_s.ContinueButtonCenter->OnClick().Subscribe(onContinue));
}

void CompanyLevelUpWindow::Pay(double coins, double gems) {
    if (_s.NormalCurrency) _s.NormalCurrency->AddMoneySafe(coins);
    if (_s.PremiumCurrency) _s.PremiumCurrency->AddMoneySafe(gems);
}

void CompanyLevelUpWindow::CheckReviewDialog() {
    if (_level % 4 != 0 || !_s.ReviewHelper || _s.ReviewHelper->PlayerRatedApp()) return;
    _s.ReviewHelper->ShowNativeReviewDialog();
}

}  // namespace UI::Windows::Company
