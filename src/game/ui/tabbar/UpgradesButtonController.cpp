/*
 * Keeps the upgrades tab button in step with the game. A subscription to the company level enables
 * or disables the button, while a repeating timer updates its notification icon. The icon also
 * depends on the button being enabled, so after a level change it can lag until the next tick.
 */
#include "game/ui/tabbar/UpgradesButtonController.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/ui/tabbar/TabBarButton.h"
#include "game/utils/Constants.h"
#include "game/utils/LabelFormat.h"

namespace UI::TabBar {

void UpgradesButtonController::Start() {
    if (!_tabBarButton) return;
    if (_notificationIcon) _notificationIcon->SetActive(false);
    if (_companyModel)
        _companyModel->Level
            .Subscribe([this](const int& level) {
                constexpr int unlock = ::Utils::Constants::CompanyLevelToEnableCompanyTab;
                // With an unlock level of 3, level 2 gives 2 > 2 and stays disabled, and level 3
                // gives 3 > 2 and enables.
                _tabBarButton->SetEnabled(level > unlock - 1, ::Utils::LabelFormat::Format("Level {0}", unlock));
            })
            .AddTo(Disposables());
    Engine::Rx::Interval(GetRuntime().GetScheduler(), IconCheckSeconds).Subscribe([this](const long&) { RefreshIcon(); }).AddTo(Disposables());
}

void UpgradesButtonController::RefreshIcon() {
    if (!_notificationIcon) return;
    const bool any = _allAttributes && _allAttributes->AnyAttributeUpgradeable.Value();
    _notificationIcon->SetActive(any && _tabBarButton->IsEnabled());
}

}  // namespace UI::TabBar
