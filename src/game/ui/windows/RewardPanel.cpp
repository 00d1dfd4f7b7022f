/*
 * Holds the display and payment steps the reward windows share. Fill writes the amounts and sets
 * the bonus button's visibility, Pay adds to the currencies, and neither calls the other. The
 * caller must therefore pass Pay the same amounts it showed, with the bonus already added to the
 * coins.
 */
#include "game/ui/windows/RewardPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/services/Currency.h"
#include "game/utils/LabelFormat.h"
#include "game/variables/BoolVariable.h"

#include <fmt/format.h>

#include <cmath>

namespace UI::Windows {

std::string RewardPanel::FormatAmount(float amount) { return ::Utils::LabelFormat::Format("{0}", amount); }

std::string RewardPanel::Colored(const std::string& text, const Engine::Color& color) {
    return fmt::format("<color=#{}>{}</color>", color.ToHex6(), text);
}

void RewardPanel::Fill(float normalReward, float premiumReward, float adBonusReward) const {
    if (NormalRewardText) {
        std::string token = NormalCurrency ? NormalCurrency->InTextActiveToken : std::string();
        std::string text = fmt::format("{0} +{1}", token, FormatAmount(normalReward));
        // With a currency, 150 reads as its token followed by "+150", in its colour; without one,
        // the token is empty and no colour tag is added.
        NormalRewardText->Value = NormalCurrency ? Colored(text, NormalCurrency->TextColor) : text;
    }
    if (BonusRewardText) {
        std::string token = PremiumCurrency ? PremiumCurrency->InTextActiveToken : std::string();
        std::string text = fmt::format("{0} +{1}", token, FormatAmount(premiumReward));
        BonusRewardText->Value = PremiumCurrency ? Colored(text, PremiumCurrency->TextColor) : text;
    }
    if (AdBonusRewardText) {
        std::string token = NormalCurrency ? NormalCurrency->InTextActiveToken : std::string();
        // Here the token follows the number and there is no colour tag, so the text keeps the
        // label's own colour.
        AdBonusRewardText->Value = fmt::format("+{0}{1}", FormatAmount(adBonusReward), token);
    }
    // Read once per Fill, so a change of the switch shows at the next Fill.
    const bool bonus = BonusOffersEnabled && BonusOffersEnabled->CurrentValue();
    if (BonusButton) BonusButton->GetGameObject().SetActive(bonus);
    // The amount belongs to the bonus button: it goes with it.
    if (AdBonusRewardText) AdBonusRewardText->GetGameObject().SetActive(bonus);
}

void RewardPanel::Pay(float coins, float gems) const {
    // Each currency is paid on its own; if one is missing, the other is still paid.
    if (NormalCurrency) NormalCurrency->AddMoneySafe(coins);
    if (PremiumCurrency) PremiumCurrency->AddMoneySafe(gems);
}

void RewardPanel::PlayParticles() const {
    if (Particles) Particles->Play(nullptr, Engine::Vector3(0));
}

}  // namespace UI::Windows
