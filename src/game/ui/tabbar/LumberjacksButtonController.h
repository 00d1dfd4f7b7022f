#pragma once
#include "engine/scene/Component.h"

namespace Gameplay::Model {
class CompanyModel;
}

namespace UI::TabBar {

class TabBarButton;

// Locks the worker-list tab until company level 2. Its notification icon belongs to the
// worker lists.
class LumberjacksButtonController : public Engine::Component {
public:
    LumberjacksButtonController(TabBarButton* tabBarButton, Gameplay::Model::CompanyModel* companyModel)
        : _tabBarButton(tabBarButton), _companyModel(companyModel) {}

protected:
    void Start() override;

private:
    TabBarButton* _tabBarButton;
    Gameplay::Model::CompanyModel* _companyModel;
};

}  // namespace UI::TabBar
