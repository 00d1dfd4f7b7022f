/*
 * Holds the links between the upgrades tab's button, its icon, the company level and the list of
 * upgrades. Start wires the level subscription and the timer, and the timer calls RefreshIcon.
 */
#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace Services::CompanyAttributes {
class CompanyAttributesList;
}

namespace UI::TabBar {

class TabBarButton;

// Locks the upgrades tab below company level 4; its icon says an upgrade can be bought.
class UpgradesButtonController : public Engine::Component {
public:
    // The icon is polled, so it can lag behind a change by about this long.
    static constexpr double IconCheckSeconds = 1;

    UpgradesButtonController(TabBarButton* tabBarButton, Engine::GameObject* notificationIcon,
                             Gameplay::Model::CompanyModel* companyModel,
                             Services::CompanyAttributes::CompanyAttributesList* allAttributes)
        : _tabBarButton(tabBarButton), _notificationIcon(notificationIcon), _companyModel(companyModel), _allAttributes(allAttributes) {}

protected:
    void Start() override;

private:
    void RefreshIcon();

    // Not owned. A null button turns the component off; the other three are checked before use.
    TabBarButton* _tabBarButton;
    Engine::GameObject* _notificationIcon;
    Gameplay::Model::CompanyModel* _companyModel;
    Services::CompanyAttributes::CompanyAttributesList* _allAttributes;
};

}  // namespace UI::TabBar
