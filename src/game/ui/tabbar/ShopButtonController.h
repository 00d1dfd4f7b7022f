#pragma once
#include "engine/scene/Component.h"

#include <cstdint>

#include <functional>
#include <optional>

namespace Engine {
class GameObject;
}
namespace Gameplay::Model {
class CompanyModel;
}

namespace UI::TabBar {

class TabBarButton;

// Locks the shop tab below company level 5; its icon says the daily reward is ready.
class ShopButtonController : public Engine::Component {
public:
    static constexpr double IconCheckSeconds = 1;

    // The daily reward's two saved values, in UTC seconds; empty while the game has no
    // daily reward, which shows nothing.
    struct DailyReward {
        double LastClaimedTimestamp = 0;
        double DailyRewardTime = 0;
    };
    using DailyRewardSource = std::function<std::optional<DailyReward>()>;

    ShopButtonController(TabBarButton* tabBarButton, Engine::GameObject* notificationIcon,
                         Gameplay::Model::CompanyModel* companyModel, DailyRewardSource dailyReward = {})
        : _tabBarButton(tabBarButton),
          _notificationIcon(notificationIcon),
          _companyModel(companyModel),
          _dailyReward(std::move(dailyReward)) {}

    // The icon rule: hidden below level 5, else shown once the reward's wait is over.
    static bool ShowsIcon(int companyLevel, const std::optional<DailyReward>& reward, int64_t nowSeconds);

protected:
    void Start() override;

private:
    void Refresh();  // the icon

    TabBarButton* _tabBarButton;
    Engine::GameObject* _notificationIcon;
    Gameplay::Model::CompanyModel* _companyModel;
    DailyRewardSource _dailyReward;
};

}  // namespace UI::TabBar
