#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI
namespace Services {
class Currency;
}
namespace Gameplay::Model {
class CompanyModel;
}

namespace UI {

// One currency in the top bar: its balance in the short number format, and a plus button
// to the shop that opens from company level 5.
class CurrencyView : public Engine::Component {
public:
    static constexpr int ShopUnlockLevel = 5;

    struct Setup {
        Engine::UI::Text* Text = nullptr;
        Engine::UI::Button* Button = nullptr;
        Engine::UI::Image* PlusImage = nullptr;
        std::string ActivePlusSprite;
        std::string InactivePlusSprite;
        Services::Currency* Currency = nullptr;
        Gameplay::Model::CompanyModel* CompanyModel = nullptr;
    };

    explicit CurrencyView(Setup setup);

protected:
    void Start() override;

private:
    Engine::UI::Text* _text;
    Engine::UI::Button* _button;
    Engine::UI::Image* _plusImage;
    std::string _activePlusSprite;
    std::string _inactivePlusSprite;
    Services::Currency* _currency;
    Gameplay::Model::CompanyModel* _companyModel;
};

}  // namespace UI
