#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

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
// to the shop that opens from company level 5. Money coming in makes the amount glow and
// fade back (on the real clock, so it shows also while the game clock stands).
class CurrencyView : public Engine::Component {
public:
    static constexpr int ShopUnlockLevel = 5;
    static constexpr double PulseSeconds = 0.6;
    static constexpr Engine::Color PulseColor{1.0f, 0.86f, 0.35f, 1.0f};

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
    void Pulse();

    Engine::UI::Text* _text;
    Engine::UI::Button* _button;
    Engine::UI::Image* _plusImage;
    std::string _activePlusSprite;
    std::string _inactivePlusSprite;
    Services::Currency* _currency;
    Gameplay::Model::CompanyModel* _companyModel;
    Engine::Color _restingColor{1, 1, 1, 1};
    Engine::Tween _pulse;
    double _lastAmount = 0;
    bool _seenAmount = false;
};

}  // namespace UI
