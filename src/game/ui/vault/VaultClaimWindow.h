#pragma once
#include "game/ui/windows/Window.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Korvel::Variables {
class BoolVariable;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class DoubleCompanyAttribute;
}
namespace Services::PassiveIncome {
class PassiveIncomeData;
}

namespace UI::Windows::Other {

// Empties the vault into the coins, plainly or with the bonus.
class VaultClaimWindow : public Window {
public:
    static constexpr double BonusMultiplier = 1.75;

    struct Setup {
        Engine::UI::Button* NormalButton = nullptr;
        Engine::UI::Button* BonusButton = nullptr;
        Engine::UI::Text* ClaimText = nullptr;
        Engine::UI::Text* BonusText = nullptr;
        Engine::UI::Text* StoredText = nullptr;
        Services::PassiveIncome::PassiveIncomeData* PassiveIncomeData = nullptr;
        Services::Currency* NormalCurrency = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* VaultCapacity = nullptr;
        Audio::Sound* ClaimSound = nullptr;
        Korvel::Variables::BoolVariable* BonusOffersEnabled = nullptr;
    };

    VaultClaimWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) {}

    // The texts follow the vault while the window is open; the bonus button shows when bonus
    // offers are on now, and stays so until the next Init.
    void Init();
    // Pays `amount` coins, empties the vault and closes.
    void ClaimMoney(double amount);

private:
    Setup _s;
};

}  // namespace UI::Windows::Other
