/*
 * Puts two tab buttons along the bottom of the canvas and shows at most one of their two windows
 * at a time. Build creates the widgets and hands them over in the Setup, and Start then connects
 * clicks, bus events and the refresh triggers. Both the clicks and the open-shop event end in
 * Toggle, which hides whatever is shown before it makes or re-shows a window. Refresh derives the
 * enabled state and the icons from the company level, the upgrades and the daily reward.
 */
#include "game/ui/TemporaryTabButtons.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/ui/TabPageLayout.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/tabbar/OpenShopWindowEvent.h"
#include "game/ui/tabbar/TabIconRules.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/utils/Extensions.h"

namespace UI {

using Engine::GameObject;
using Engine::Vector2;
using B = UI::Utils::WidgetBuilders;
using UI::TabBar::TabIconRules;

TemporaryTabButtons& TemporaryTabButtons::Build(GameObject& canvas, Setup setup) {
    GameObject& strip = canvas.GetRuntime().CreateObject("TabStandIn", nullptr, &canvas.GetTransform());
    auto& rect = strip.AddComponent<Engine::UI::RectTransform>();
    rect.AnchorMin = Vector2(0, 1);
    rect.AnchorMax = Vector2(1, 1);
    // Y grows downwards, so both anchors lie on the bottom edge and the strip covers the 84 units
    // above it.
    rect.OffsetMin = Vector2(0, -TabPageLayout::TabBarHeight);
    rect.OffsetMax = Vector2(0, 0);
    strip.SetActive(false);  // the parts first, then the life cycle
    const char* names[2] = {"UpgradesTabButton", "ShopTabButton"};
    const char* captions[2] = {"Upgrades", "Shop"};
    const float xs[2] = {0.4f, 0.6f};
    for (int i = 0; i < 2; ++i) {
        auto& button = B::Button(strip, names[i], captions[i], Vector2(xs[i], 0.5f), Vector2(220, 64));
        B::Image(button.GetGameObject(), "panel", Engine::Color{0.2f, 0.3f, 0.22f, 0.95f}, true);
        GameObject& icon = B::Child(button.GetGameObject(), "NotificationIcon", Vector2(1, 0), Vector2(22));
        B::Image(icon, "dot", Engine::Color{0.9f, 0.2f, 0.15f, 1}, false);
        setup.Buttons[size_t(i)] = &button;
        setup.Icons[size_t(i)] = &icon;
    }
    // Toggle needs a parent for the windows it creates, so the canvas is used when the caller gave
    // none.
    if (!setup.WindowParent) setup.WindowParent = &canvas;
    auto& tabs = strip.AddComponent<TemporaryTabButtons>(std::move(setup));
    strip.SetActive(true);
    return tabs;
}

void TemporaryTabButtons::Start() {
    for (int i = 0; i < 2; ++i)
        if (auto* b = _s.Buttons[size_t(i)])
            Disposables().Add(b->OnClick().Subscribe([this, i](const Engine::Rx::Unit&) { Toggle(Tab(i)); }));
    auto& bus = GetRuntime().Bus();
    Disposables().Add(bus.Receive<UI::TabBar::CloseAllTabsEvent>().Subscribe(
        [this](const UI::TabBar::CloseAllTabsEvent&) { HideAll(); }));
    Disposables().Add(bus.Receive<UI::TabBar::OpenShopWindowEvent>().Subscribe([this](const UI::TabBar::OpenShopWindowEvent&) {
        const bool unlocked = TabIconRules::ShopEnabled(_s.CompanyModel ? _s.CompanyModel->Level.Value() : 1);
        // Toggle would close a shop that is already showing, so the event goes through only when
        // the shop is hidden or not made yet.
        if (unlocked && (!_windows[Shop] || !_windows[Shop]->IsActiveSelf())) Toggle(Shop);
    }));
    // The upgrade flag and the daily reward are read in Refresh and not subscribed to, so between
    // presses and level changes only this repeating timer brings their icons up to date.
    Disposables().Add(Engine::Rx::Timer(0, 1).Subscribe([this](const long&) { Refresh(); }));
    if (_s.CompanyModel) Disposables().Add(_s.CompanyModel->Level.Subscribe([this](const int&) { Refresh(); }));
}

void TemporaryTabButtons::Refresh() {
    // Without a company model the player counts as level 1.
    const int level = _s.CompanyModel ? _s.CompanyModel->Level.Value() : 1;
    const bool enabled[2] = {TabIconRules::UpgradesEnabled(level), TabIconRules::ShopEnabled(level)};
    const bool icon[2] = {
        TabIconRules::UpgradesIcon(enabled[0], _s.AllUpgrades && _s.AllUpgrades->AnyAttributeUpgradeable.Value()),
        _s.DailyRewardModel &&
            TabIconRules::ShopIcon(level, *_s.DailyRewardModel, ::Utils::Extensions::TimestampInSecondsInt())};
    for (size_t i = 0; i < 2; ++i) {
        if (_s.Buttons[i]) _s.Buttons[i]->Interactable = enabled[i];
        if (_s.Icons[i] && _s.Icons[i]->IsActiveSelf() != icon[i]) _s.Icons[i]->SetActive(icon[i]);
    }
}

void TemporaryTabButtons::Toggle(Tab tab) {
    // Read before HideAll, which would make the window look hidden and turn a closing press into a
    // reopening one.
    const bool wasShown = _windows[tab] && _windows[tab]->IsActiveSelf();
    HideAll();
    if (wasShown) return;
    if (!_windows[tab]) {
        const Engine::Prefab& prefab = _s.Windows[tab];
        GameObject& obj = GetRuntime().CreateObject(prefab.Name, &_s.WindowParent->GetScene(), &_s.WindowParent->GetTransform());
        if (prefab.Build) prefab.Build(obj);
        _windows[tab] = Engine::Ref<GameObject>(obj);
    }
    _windows[tab]->SetActive(true);
    Refresh();
}

void TemporaryTabButtons::HideAll() {
    for (auto& w : _windows)
        if (w && w->IsActiveSelf()) w->SetActive(false);
}

}  // namespace UI
