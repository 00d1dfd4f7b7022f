#pragma once
#include "game/ui/boosters/BoosterWindow.h"

namespace Engine::UI {
class Text;
}
namespace Gameplay::Model {
class LevelModel;
}
namespace Services {
class Currency;
}

namespace UI::Boosters {

// Offers the rabbit: an animal that runs through the level dropping coins and gems. The
// reward ranges grow with the running sub-level's place on the map.
class RabbitWindow : public BoosterWindow {
public:
    using BaseWindow = BoosterWindow;

    struct Setup {
        Engine::UI::Text* TimeText = nullptr;
        Engine::UI::Text* NormalCurrencyText = nullptr;
        Engine::UI::Text* PremiumCurrencyText = nullptr;
        Services::Currency* NormalCurrency = nullptr;
        Services::Currency* PremiumCurrency = nullptr;
        const Gameplay::Model::LevelModel* LevelModel = nullptr;
    };

    // Coins from Min to Max, both drawn; gems are whole numbers from Min to Max, both drawn
    // (the window shows the top end, so it must be reachable).
    struct Range {
        double Min = 0;
        double Max = 0;
    };
    static Range CoinRange(int globalIndex, float rewardPerLevel);
    static Range GemRange(int globalIndex);

    RabbitWindow(Parts parts, Buttons buttons, Gameplay::Model::BoostersModel* boostersModel, Setup setup)
        : BoosterWindow(std::move(parts), buttons, boostersModel), _s(setup) {}

    void Init(std::function<void()> onClosed) override;

protected:
    void Accept() override;

private:
    int GlobalIndex() const;

    Setup _s;
    Range _coins, _gems;
};

}  // namespace UI::Boosters
