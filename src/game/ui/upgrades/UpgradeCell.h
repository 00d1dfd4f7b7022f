#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class CompanyModel;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
template <typename T>
class CompanyAttribute;
}

namespace UI::Windows::Upgrades {

// One upgrade of the list: what it does now and next, and its buy button, price or lock.
class UpgradeCell : public Engine::Component {
public:
    struct Setup {
        Engine::GameObject* LockedSection = nullptr;
        Engine::GameObject* UnlockedSection = nullptr;
        Engine::GameObject* NotificationIcon = nullptr;
        Engine::UI::Image* Icon = nullptr;
        Engine::UI::Text* TitleText = nullptr;
        Engine::UI::Text* DescriptionText = nullptr;
        Engine::UI::Text* LevelText = nullptr;
        Engine::UI::Button* UpgradeButton = nullptr;
        Engine::UI::Text* EffectText = nullptr;
        Engine::GameObject* NextLevelEffectTitle = nullptr;
        Engine::UI::Text* NextLevelEffectText = nullptr;
        Engine::UI::Text* PriceText = nullptr;
        Engine::UI::Button* LowLevelButton = nullptr;
        Engine::UI::Text* LowLevelText = nullptr;
        Engine::UI::Text* LockedText = nullptr;
        Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        Services::Currency* NormalCurrency = nullptr;
    };
    explicit UpgradeCell(Setup setup) : _s(setup) {}

    // Binds the (possibly reused) cell to `attribute`, ending the bindings of the last one.
    void Init(Services::CompanyAttributes::CompanyAttribute<void>& attribute);
    Services::CompanyAttributes::CompanyAttribute<void>* Attribute() const { return _attribute; }

    // The texts, in one place so the number format can change in one place.
    static std::string EffectText(const Services::CompanyAttributes::CompanyAttribute<void>& attribute, int level);
    static std::string PriceText(int price, const Services::Currency& coins, bool affordable);

protected:
    void OnDestroy() override { _disposable.Clear(); }

private:
    void Refresh(int attributeLevel, double coins, int companyLevel);

    Setup _s;
    Services::CompanyAttributes::CompanyAttribute<void>* _attribute = nullptr;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Windows::Upgrades
