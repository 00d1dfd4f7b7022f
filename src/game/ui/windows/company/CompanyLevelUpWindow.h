#pragma once
#include "game/ui/windows/Window.h"

namespace Audio {
class Sound;
}
namespace Data {
class UnlockStrings;
}
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class CompanyModel;
}
namespace Gameplay::UI {
class ParticleEffect;
}
namespace Korvel::Variables {
class BoolVariable;
}
namespace Services {
class Currency;
}
namespace UI::Review {
class ReviewHelper;
}

namespace UI::Windows::Company {

// Shows the level the company reaches, what it opens and its rewards; continuing pays
// them and levels up, the bonus button adds the bonus coins.
class CompanyLevelUpWindow : public Window {
public:
    // The editor-set parts; any may be null.
    struct Setup {
        Engine::UI::Text* ReachedLevelText = nullptr;
        Engine::UI::Text* LevelText = nullptr;
        Engine::UI::Text* AdBonusAmountText = nullptr;
        Engine::UI::Text* RewardNormalCurrency = nullptr;
        Engine::UI::Text* RewardBonusCurrency = nullptr;
        Engine::UI::Text* UnlockTitleText = nullptr;
        Engine::UI::Text* UnlockSubtitleText = nullptr;
        Engine::UI::Button* ContinueButton = nullptr;
        Engine::UI::Button* ContinueButtonCenter = nullptr;
        Engine::UI::Button* AdButton = nullptr;
        Gameplay::UI::ParticleEffect* Particles = nullptr;
        Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        Services::Currency* NormalCurrency = nullptr;
        Services::Currency* PremiumCurrency = nullptr;
        const Data::UnlockStrings* UnlockStrings = nullptr;
        Audio::Sound* Sound = nullptr;
        UI::Review::ReviewHelper* ReviewHelper = nullptr;
        Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    };

    CompanyLevelUpWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) {}

    // Fills the window for the next level; call right after opening it.
    void Init();
    // The store's rating prompt at levels that are multiples of 4 while the player has not rated.
    void CheckReviewDialog();

protected:
    void Start() override;

private:
    void Pay(double coins, double gems);

    Setup _s;
    int _level = 1;  // the level before the level-up
};

}  // namespace UI::Windows::Company
