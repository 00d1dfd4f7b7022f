#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <array>

namespace Engine::UI {
class Button;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
}
namespace Services::DailyReward {
class DailyRewardModel;
}

namespace UI {

// Stands in for the tab bar until it exists: a strip at the bottom with an upgrades and a
// shop button that show and hide those tab windows (made on the first press, then kept),
// unlocked and marked with their icons as the tab rules say.
class TemporaryTabButtons : public Engine::Component {
public:
    enum Tab { Upgrades = 0, Shop = 1 };

    struct Setup {
        std::array<Engine::UI::Button*, 2> Buttons{};
        std::array<Engine::GameObject*, 2> Icons{};
        std::array<Engine::Prefab, 2> Windows;
        Engine::GameObject* WindowParent = nullptr;
        Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        Services::CompanyAttributes::CompanyAttributesList* AllUpgrades = nullptr;
        Services::DailyReward::DailyRewardModel* DailyRewardModel = nullptr;
    };
    explicit TemporaryTabButtons(Setup setup) : _s(std::move(setup)) {}

    // "TabStandIn" at the bottom of `canvas` with "UpgradesTabButton" and "ShopTabButton".
    static TemporaryTabButtons& Build(Engine::GameObject& canvas, Setup setup);

    // Shows `tab`'s window (hiding the other), or hides it when it is the one shown.
    void Toggle(Tab tab);
    void HideAll();
    Engine::GameObject* WindowOf(Tab tab) const { return _windows[tab].Get(); }

protected:
    void Start() override;

private:
    void Refresh();

    Setup _s;
    std::array<Engine::Ref<Engine::GameObject>, 2> _windows;
};

}  // namespace UI
