#pragma once
#include "engine/core/Color.h"

#include <string>

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Gameplay::UI {
class ParticleEffect;
}
namespace Korvel::Variables {
class BoolVariable;
}
namespace Services {
class Currency;
}

namespace UI::Windows {

// The parts the reward windows share: a take button, a bonus button, the three reward texts,
// the celebration and the currencies paid. Any pointer may be null.
struct RewardPanel {
    Engine::UI::Button* NextButton = nullptr;
    Engine::UI::Button* BonusButton = nullptr;
    Engine::UI::Text* NormalRewardText = nullptr;   // coins
    Engine::UI::Text* BonusRewardText = nullptr;    // gems
    Engine::UI::Text* AdBonusRewardText = nullptr;  // the bonus button's extra coins
    Gameplay::UI::ParticleEffect* Particles = nullptr;
    Services::Currency* NormalCurrency = nullptr;
    Services::Currency* PremiumCurrency = nullptr;
    // The bonus button is shown only while this is true (hidden without it).
    Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;

    // General number form: up to 7 significant digits, no separators ("1500", "2.5", "1.5E+07").
    static std::string FormatAmount(float amount);
    // `text` inside a rich-text colour tag.
    static std::string Colored(const std::string& text, const Engine::Color& color);

    // Fills the three texts and shows the bonus button per the switch.
    void Fill(float normalReward, float premiumReward, float adBonusReward) const;
    void Pay(float coins, float gems) const;
    void PlayParticles() const;
};

}  // namespace UI::Windows
