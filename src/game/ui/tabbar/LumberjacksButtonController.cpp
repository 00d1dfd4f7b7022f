/*
 * Passes company level changes to the tab button, opening the tab from the unlock level on and
 * naming that level in the lock text; without a button or company model it does nothing.
 */
#include "game/ui/tabbar/LumberjacksButtonController.h"

#include "game/gameplay/model/CompanyModel.h"
#include "game/ui/tabbar/TabBarButton.h"
#include "game/utils/Constants.h"
#include "game/utils/LabelFormat.h"

namespace UI::TabBar {

void LumberjacksButtonController::Start() {
    if (!_tabBarButton || !_companyModel) return;
    _companyModel->Level
        .Subscribe([this](const int& level) {
            constexpr int unlock = ::Utils::Constants::CompanyLevelToEnableLumberjacksTab;
            _tabBarButton->SetEnabled(level >= unlock, ::Utils::LabelFormat::Format("Level {0}", unlock));
        })
        .AddTo(Disposables());
}

}  // namespace UI::TabBar
