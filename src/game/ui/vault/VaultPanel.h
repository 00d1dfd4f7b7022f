#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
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

// The vault's rate and fill, and the button that opens the claim window.
class VaultPanel : public Engine::Component {
public:
    struct Setup {
        Engine::UI::Button* OpenVaultButton = nullptr;
        Engine::UI::Text* IncomeText = nullptr;
        Engine::UI::Text* VaultStoredText = nullptr;
        Services::PassiveIncome::PassiveIncomeData* PassiveIncomeData = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* VaultCapacity = nullptr;
        Services::Currency* NormalCurrency = nullptr;
    };

    explicit VaultPanel(Setup setup) : _s(setup) {}

    // The texts of the panel and of the claim window, in one place so the number format can
    // change in one place. `coins` gives the colour and the token.
    static std::string IncomeText(double ratePerSecond, const Services::Currency& coins);
    // The colour tag stays open, as the panel has always shown it; the window puts a space
    // before the token.
    static std::string StoredText(double vault, double capacity, const Services::Currency& coins, bool spaceBeforeToken);
    static std::string AmountText(double amount, const Services::Currency& coins);

protected:
    void Start() override;

private:
    Setup _s;
    std::string _formatted;
    std::string _shownVault;
    double _shownCapacity = -1;
};

}  // namespace UI::Windows::Other
