#pragma once
#include "engine/scene/Component.h"

namespace Audio {
class Sound;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Services {
class Currency;
}

namespace UI::Shop {

// One coin offer: a fixed number of coins for a fixed number of gems.
class CoinsItem : public Engine::Component {
public:
    static constexpr float BoughtToastSeconds = 1;
    static constexpr float NotEnoughToastSeconds = 5;

    struct Setup {
        int Reward = 0;  // coins
        int Price = 0;   // gems
        Engine::UI::Text* AmountText = nullptr;
        Engine::UI::Text* PriceText = nullptr;
        Engine::UI::Button* Button = nullptr;
        Services::Currency* NormalCurrency = nullptr;
        Services::Currency* PremiumCurrency = nullptr;
        Audio::Sound* TradeSound = nullptr;
    };
    explicit CoinsItem(Setup setup) : _s(setup) {}

    double GetReward() const { return double(_s.Reward); }
    // Trades when the gems cover the price and shows a toast either way.
    void Buy();

protected:
    void Start() override;
    void OnEnable() override;

private:
    Setup _s;
};

}  // namespace UI::Shop
