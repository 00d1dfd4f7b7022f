/*
 * Builds the interface shell that stays up during play (company panel, settings button, tab bar,
 * hints and background systems) and the prefabs of its windows. ShellReferences::From gathers the
 * needed pointers from the game content once; BuildShell and the window prefabs then work from
 * that struct alone. Each piece follows one pattern: create child objects, collect their widgets
 * and the models in a Setup or a Parts value, and hand it to the component that runs the piece.
 * BuildShell makes its objects at once, while a window prefab keeps copies of its inputs in a
 * lambda that fills the root it is given later.
 */
#include "game/ui/ShellPrefabs.h"
#include "game/ui/windows/WindowDescriptor.h"

#include "game/content/GameContent.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioSettingsSystem.h"
#include "game/audio/Sound.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/data/UnlockStrings.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/services/Currency.h"
#include "game/services/NumberNotationSystem.h"
#include "game/services/statistics/StatisticsSystem.h"
#include "game/services/saveexport/SaveTransfer.h"
#include "game/ui/hotkeys/HotkeySystem.h"
#include "game/ui/settings/ImportSaveWindow.h"
#include "game/ui/settings/StatisticsWindow.h"
#include "game/ui/scale/InterfaceScaleSystem.h"
#include "game/services/season/SeasonModel.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/ui/settings/CreditsWindow.h"
#include "game/ui/settings/SettingsButton.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/settings/TermsAndPrivacyHyperlinkText.h"
#include "game/ui/settings/TermsOfUseWindow.h"
#include "game/ui/settings/TermsOpener.h"
#include "game/ui/styles/ButtonWithSound.h"
#include "game/ui/styles/ColoredButton.h"
#include "game/ui/styles/ColoredButtonStyle.h"
#include "game/ui/styles/SpinningView.h"
#include "game/ui/styles/StyledText.h"
#include "game/ui/tabbar/FirstTimeHint.h"
#include "game/ui/tabbar/HintView.h"
#include "game/ui/lumberjacks/LumberjacksButtonController.h"
#include "game/ui/tabbar/MapButtonController.h"
#include "game/ui/tabbar/ShopButtonController.h"
#include "game/ui/tabbar/TabBarButton.h"
#include "game/ui/tabbar/TabBarController.h"
#include "game/ui/tabbar/UpgradesButtonController.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowRegistry.h"
#include "game/ui/windows/company/CompanyLevelPanelView.h"
#include "game/ui/windows/company/CompanyLevelUpWindow.h"
#include "game/ui/windows/company/LevelUpCompanyHint.h"
#include "game/ui/windows/company/SeasonBonusView.h"
#include "game/utils/Constants.h"
#include "game/variables/BoolVariable.h"
#include "game/ui/styles/InterfaceIcons.h"

#include <vector>

namespace UI {
namespace {

// The typed key by which ShellReferences::From looks up the vault's capacity; the map tab's
// controller is later given its effect beside the vault's amount.
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> VaultCapacityUpgrade{"VaultCapacity"};

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Partly see-through, for the company panel and the tab bar, which lie over the level; WindowColor
// below is opaque, for the full page of a tab window.
const Color PanelColor{0.08f, 0.12f, 0.1f, 0.7f};
const Color WindowColor{0.10f, 0.14f, 0.11f, 1.0f};
// Default sizes in canvas units for AddButton and AddText. Layouts that rely on the defaults, such
// as the Close button of the credits, change with them.
const Vector2 ButtonSize{300, 88};
const Vector2 LineSize{760, 56};

using B = UI::Utils::WidgetBuilders;

// This file's defaults: text a line wide, buttons of one size.
Engine::UI::Text* AddText(GameObject& parent, const char* name, const std::string& value, const Vector2& anchor,
                          const Vector2& position = Vector2(0), const Vector2& size = LineSize) {
    // Size and position swap places here: these helpers take the position first, WidgetBuilders
    // the size. Both are Vector2, so the compiler accepts a mix-up. Anchors are fractions of the
    // parent with y 0 at the top and 1 at the bottom; the position moves the widget's centre from
    // there, y growing downwards.
    return &B::Text(parent, name, value, anchor, size, position);
}

// Returns the button without a sound or colour style; callers add those to its object. The caption
// sits in a label on a child object, which BuildSettingsButton and the settings switches look up
// afterwards.
Engine::UI::Button* AddButton(GameObject& parent, const char* name, const std::string& caption, const Vector2& anchor,
                              const Vector2& position = Vector2(0), const Vector2& size = ButtonSize) {
    return &B::Button(parent, name, caption, anchor, size, position);
}

// Puts an engine particle system and the effect that drives it on one object without a size of its
// own, centred on the anchor. The system comes first because the effect is constructed with a
// reference to it.
Gameplay::UI::ParticleEffect* AddParticles(GameObject& parent, const Vector2& anchor, float seconds) {
    GameObject& obj = B::Child(parent, "Particles", anchor, Vector2(0));
    auto& system = obj.AddComponent<Engine::ParticleSystem>();
    system.Duration = seconds;
    return &obj.AddComponent<Gameplay::UI::ParticleEffect>(Engine::Ref<Engine::ParticleSystem>(system));
}

// A window root over the whole canvas: a shade that keeps the pointer from the level and
// the window's framed panel, which its parts go into.
GameObject& WindowFrame(GameObject& root, const UI::Windows::WindowFrame& f) {
    // The root takes the size of whatever it is placed in. The shade is created before the frame,
    // so the frame and its parts are drawn over it. Both images take the pointer, so a click on an
    // empty part of the panel does not reach the level either.
    root.AddComponent<RectTransform>().FillParent();
    B::Image(B::Filled(root, "Shade"), "", f.Shade, true);
    // Centred on the canvas and moved down by f.Y, or up when it is negative. Callers put their
    // widgets into this returned frame, but their window component on the root, which holds the
    // shade too.
    GameObject& frame = B::Child(root, "Frame", Vector2(0.5f), f.Size(), Vector2(0, f.Y));
    B::Image(frame, "panel", f.Panel, true);
    return frame;
}

// Window titles share one style, so every window's title reads the same size.
void Title(Engine::UI::Text& text, const ShellReferences& refs) {
    // The style is a component beside the text, so a title needs this call after its AddText; a
    // title without it keeps the look that AddText gives.
    text.GetGameObject().AddComponent<UI::Styles::StyledText>(&text, refs.TitleStyle);
}

// The common start of a window's parts. It holds no close buttons: a window that has one pushes it
// before the parts are moved into the component.
UI::Windows::Window::Parts Sounds(const ShellReferences& refs) {
    UI::Windows::Window::Parts parts;
    parts.OpenSound = refs.OpenSound;
    parts.CloseSound = refs.CloseSound;
    return parts;
}

// --- top bar -------------------------------------------------------------------------------

void BuildCompanyPanel(GameObject& topBar, const ShellReferences& refs) {
    // Anchored to the left end of the top bar: 220 wide with its centre at 116, it spans 6 to 226.
    // The offsets of the parts below count from the panel's own edges.
    GameObject& root = B::Child(topBar, "CompanyPanel", Vector2(0, 0.5f), Vector2(220, 80), Vector2(116, 0));
    root.SetActive(false);  // the parts first, then the life cycle
    B::Image(root, "panel", PanelColor, true);

    GameObject& badge = B::Child(root, "LevelBadge", Vector2(0, 0.5f), Vector2(64), Vector2(38, 0));
    B::Image(badge, "star", Color{0.95f, 0.78f, 0.25f, 1}, false);
    // Created without a text; the label is handed to CompanyLevelPanelView below. It fills the
    // badge, so the number stays centred on the star.
    auto& levelText = B::Filled(badge, "LevelText").AddComponent<Engine::UI::Text>();
    levelText.TextColor = Color{0.15f, 0.1f, 0.05f, 1};

    GameObject& bar = B::Child(root, "XpBar", Vector2(0, 0.5f), Vector2(84, 18), Vector2(118, 0));
    B::Image(bar, "", Color{0, 0, 0, 0.55f}, false);
    // The fill covers the whole bar at first; the panel view gets this image as SliderFillImage.
    auto& fill = B::Image(B::Filled(bar, "Fill"), "", Color{0.42f, 0.65f, 0.86f, 1}, false);

    GameObject& buttonObj = B::Child(root, "LevelUpButton", Vector2(1, 0.5f), Vector2(60), Vector2(-38, 0));
    // Fully clear but a pointer target, so the whole 60x60 square can be pressed, not just the
    // drawn parts of the icon.
    B::Image(buttonObj, "", Color{0, 0, 0, 0}, true);
    auto& button = buttonObj.AddComponent<Engine::UI::Button>();
    // With the panel 220 wide, the badge ends at 38 + 32 = 70 and this glow begins at 220 - 38 -
    // 34 = 148. The season text below is 78 wide around 109 and fills exactly 70 to 148, so a
    // larger badge or glow needs a narrower text.
    GameObject& glow = B::Child(buttonObj, "Glow", Vector2(0.5f), Vector2(68));
    B::Image(glow, "star", Color{1, 0.92f, 0.45f, 0.55f}, false);
    // The spinning component turns the glow's own transform. The icon is a sibling made
    // afterwards, so it stays upright and is drawn over the glow.
    glow.AddComponent<UI::Styles::SpinningView>(&glow.GetTransform());
    GameObject& icon = B::Child(buttonObj, "LevelUpIcon", Vector2(0.5f), Vector2(44));
    B::Image(icon, "plus", Color{0.44f, 0.74f, 0.31f, 1}, false);
    Gameplay::UI::ParticleEffect* particles = AddParticles(buttonObj, Vector2(0.5f), 1.5f);

    // The first level-up's pointer: below the panel, aiming up at it.
    GameObject& hint = B::Child(root, "LevelUpHint", Vector2(1, 1), Vector2(56), Vector2(-38, 44));
    B::Image(hint, "arrow", Color{1, 1, 1, 1}, false);
    // The arrow sprite points down as drawn, so half a turn aims it up at the panel.
    hint.GetTransform().SetLocalEulerAngles(Engine::Vector3(0, 0, 180));

    // Everything put in the setup is a child of the panel or a pointer from refs, so the widgets
    // live as long as the view that uses them.
    UI::Windows::Company::CompanyLevelPanelView::Setup s;
    s.LevelUpButton = &button;
    s.LevelUpIcon = &icon;
    s.SliderFillImage = &fill;
    s.LevelText = &levelText;
    s.SpinningView = &glow;
    s.Particles = particles;
    s.CompanyModel = refs.Company;
    s.CompanyLevelUpSound = refs.LevelUpSound;
    root.AddComponent<UI::Windows::Company::CompanyLevelPanelView>(s);
    root.AddComponent<UI::Windows::Company::LevelUpCompanyHint>(&hint.GetTransform(), refs.Company);
    // Under the XP bar: the season's income bonus, from the second season on; between the
    // badge and the level-up button's glow, so that neither covers it.
    auto& season = B::Text(root, "SeasonText", "", Vector2(0, 0.5f), Vector2(78, 24), Vector2(109, 25));
    // The text starts empty and goes to SeasonBonusView together with the season model.
    season.TextColor = Color{0.97f, 0.89f, 0.54f, 1};
    root.AddComponent<UI::Windows::Company::SeasonBonusView>(&season, refs.Season);
    // The three components above wake here, when their widgets exist and their setups are
    // complete. Anything new that they look up on waking has to be added before this line.
    root.SetActive(true);
}

// Anchored to the right end of the top bar: 150 wide and centred 90 from the edge, it leaves 15
// units free beside it.
void BuildSettingsButton(GameObject& topBar) {
    Engine::UI::Button* button = AddButton(topBar, "SettingsButton", "Settings", Vector2(1, 0.5f), Vector2(-90, 0), Vector2(150, 64));
    // The cog at the left, the caption in the room beside it.
    GameObject& obj = button->GetGameObject();
    B::Image(B::Child(obj, "Icon", Vector2(0, 0.5f), Vector2(36), Vector2(26, 0)), ::UI::Styles::InterfaceIcons::Settings,
             Color{1, 1, 1, 1}, false);
    // The cog is 36 wide around 26, so it ends at 26 + 18 = 44, and the caption's left edge moves
    // there. Moving or resizing the icon means changing this 44 too.
    if (auto* label = obj.GetComponentInChildren<Engine::UI::Text>(true))
        if (auto* rect = label->GetGameObject().GetComponent<Engine::UI::RectTransform>()) rect->OffsetMin.x = 44;
    button->GetGameObject().AddComponent<UI::Windows::Settings::SettingsButton>(button);
}

// --- tab bar -------------------------------------------------------------------------------

struct BuiltTab {
    UI::TabBar::TabBarButton* Button = nullptr;
    // Handed back apart from the button because TabBarButton is not given the icon; the controller
    // that BuildTabBar adds for the tab receives it.
    GameObject* NotificationIcon = nullptr;
};

// Makes one tab, x units from the middle of the bar. The background is created first so that the
// other parts are drawn over it. The descriptor supplies the object name, icon and title; what the
// tab does comes later, from the controller put on the same object.
BuiltTab BuildTabButton(GameObject& bar, const UI::Windows::TabButton& tab, float x) {
    GameObject& root = B::Child(bar, tab.ObjectName, Vector2(0.5f), Vector2(228, 100), Vector2(x, 0));
    auto& button = root.AddComponent<Engine::UI::Button>();
    auto& gradient = B::Filled(root, "Background").AddComponent<Engine::UI::Gradient>();
    gradient.Direction = Engine::UI::GradientDirection::VerticalBottomUp;
    GameObject& icon = B::Child(root, "Icon", Vector2(0.5f, 0.36f), Vector2(44));
    B::Image(icon, tab.Icon, Color{1, 1, 1, 1}, false);
    Engine::UI::Text* title = AddText(root, "Title", tab.Title, Vector2(0.5f, 0.76f), Vector2(0), Vector2(220, 36));
    // The lock sits where the icon is, and the unlock text below where the title is. TabBarButton
    // gets each of the four by itself, so that it can swap one pair for the other in the same
    // room.
    GameObject& lock = B::Child(root, "Lock", Vector2(0.5f, 0.36f), Vector2(40));
    B::Image(lock, ::UI::Styles::InterfaceIcons::Lock, Color{0.85f, 0.85f, 0.85f, 1}, false);
    Engine::UI::Text* unlock = AddText(root, "UnlockText", "", Vector2(0.5f, 0.76f), Vector2(0), Vector2(220, 36));
    GameObject& notification = B::Child(root, "NotificationIcon", Vector2(1, 0), Vector2(30), Vector2(-18, 18));
    B::Image(notification, "star", Color{0.95f, 0.3f, 0.25f, 1}, false);
    // Hidden from the start, so that no tab shows a mark before its controller has looked at the
    // state of the game.
    notification.SetActive(false);

    UI::TabBar::TabBarButton::Setup s;
    s.Button = &button;
    s.IconImage = &icon;
    s.TitleText = title;
    s.LockedImage = &lock;
    s.UnlockText = unlock;
    s.BackgroundGradient = &gradient;
    // Two gradient pairs, brighter green for the selected tab and dull green for the others. The
    // gradient gets no colours here, just its direction; choosing the pair is left to
    // TabBarButton.
    s.SelectedColorTop = Color{0.55f, 0.78f, 0.36f, 1};
    s.SelectedColorBottom = Color{0.30f, 0.52f, 0.20f, 1};
    s.UnselectedColorTop = Color{0.30f, 0.36f, 0.30f, 1};
    s.UnselectedColorBottom = Color{0.16f, 0.20f, 0.16f, 1};
    BuiltTab t;
    t.Button = &root.AddComponent<UI::TabBar::TabBarButton>(s);
    t.NotificationIcon = &notification;
    return t;
}

// Finds a sub-level by its GlobalIndex, which runs across the levels, and not by its place in a
// list. The first match in list order wins. Without a map or a match the result is null, and
// BuildTabBar passes that on to the map tab's controller. The lists themselves must not hold null
// entries.
const Data::MapSubLevel* SubLevelAt(const Data::MapLevelsList* map, int globalIndex) {
    if (!map) return nullptr;
    for (const Data::MapLevel* level : map->Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels)
            if (sub->GlobalIndex == globalIndex) return sub;
    return nullptr;
}

// The newcomer's three steps, under the top bar at the right: on the 960 units of a 4:3
// canvas a gap stays between it and the vault panel, where job markers can go, and the
// level's storage and truck below stay in view. In the tab content before any tab window,
// so an open window covers it.
UI::TabBar::FirstTimeHint& BuildFirstTimeHint(GameObject& content, const ShellReferences& refs) {
    // The root is a point 222 from the right edge, and the 420 wide bubble is centred on it, so it
    // spans 432 to 12 units from that edge. On a 960 wide canvas that is 528 to 948, which leaves
    // the left half free.
    GameObject& root = B::Child(content, "FirstTimeHint", Vector2(1, 0), Vector2(0), Vector2(-222, 66));
    GameObject& bubble = B::Child(root, "Bubble", Vector2(0.5f), Vector2(420, 100));
    B::Image(bubble, "panel", Color{0.98f, 0.95f, 0.85f, 0.96f}, true);
    UI::TabBar::FirstTimeHint::Setup s;
    // The three parts share the 420 units without touching: the step number takes 9 to 59, the
    // text 81 to 331 and the button 344 to 408. A wider text has at most 13 units to the right
    // before it meets the button.
    s.StepText = AddText(bubble, "StepText", "", Vector2(0, 0.5f), Vector2(34, 0), Vector2(50, 40));
    s.StepText->TextColor = Color{0.45f, 0.35f, 0.15f, 1};
    s.Text = AddText(bubble, "Text", "", Vector2(0.5f), Vector2(-4, 0), Vector2(250, 84));
    s.Text->TextColor = Color{0.15f, 0.12f, 0.08f, 1};
    s.CloseButton = AddButton(bubble, "CloseButton", "OK", Vector2(1, 0.5f), Vector2(-44, 0), Vector2(64, 48));
    s.Bubble = &bubble.GetTransform();
    // The step comes from a game variable, and the models below let the hint follow what the
    // player does; the texts stay empty until the component writes them.
    s.Step = refs.FirstTimeHintStep;
    s.Level = refs.Level;
    s.ChoppedTrees = refs.ChoppedTrees;
    s.TruncatedTrees = refs.TruncatedTrees;
    s.Storages = refs.Storages;
    s.Coins = refs.Coins;
    return root.AddComponent<UI::TabBar::FirstTimeHint>(s);
}

// Builds the content area, the bar with its four tabs, one controller for each tab and both hints,
// and connects them. The content area is created before the bar, so the bar is drawn over anything
// that reaches beyond the area.
UI::TabBar::TabBarController& BuildTabBar(GameObject& canvas, const ShellReferences& refs) {
    using UI::TabBar::TabId;
    GameObject& content = B::Bare(canvas, "TabContent");
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.FillParent();
    // Keeps the top bar's strip clear. The 96 has to stay equal to HudPrefabs::TopBarHeight, or
    // tab windows slide under the counters or leave a gap; the bottom is kept clear in the same
    // way with TabBarHeight.
    contentRect.OffsetMin = Vector2(0, 96);
    contentRect.OffsetMax = Vector2(0, -ShellPrefabs::TabBarHeight);

    GameObject& bar = B::Bare(canvas, "TabBar");
    // Inactive while it is put together: the tab buttons, their controllers and the bar's
    // controller depend on each other and wake together at the end.
    bar.SetActive(false);
    auto& rect = bar.AddComponent<RectTransform>();
    // Both anchors lie on the canvas's lower edge and span its width, and the upper offset is
    // negative, so the bar rises TabBarHeight units from the bottom at any canvas size.
    rect.AnchorMin = Vector2(0, 1);
    rect.AnchorMax = Vector2(1, 1);
    rect.OffsetMin = Vector2(0, -ShellPrefabs::TabBarHeight);
    rect.OffsetMax = Vector2(0, 0);
    B::Image(bar, "", PanelColor, true);

    std::vector<UI::TabBar::TabBarController::TabBarEntry> entries;
    // This order is the order on screen from left to right, and the indices of `built` below rely
    // on it: 0 is the crew tab, 1 upgrades, 2 map, 3 shop. Reordering the list without those
    // indices would put controllers on the wrong tabs. A further tab also needs a larger array and
    // loop bound.
    const TabId ids[] = {TabId::Lumberjacks, TabId::Upgrades, TabId::Map, TabId::Shop};
    BuiltTab built[4];
    for (int i = 0; i < 4; ++i) {
        // The centres land at -360, -120, 120 and 360. With tabs 228 wide that leaves gaps of 12,
        // and the row spans -474 to 474, 948 units in all, which just fits the narrowest canvas of
        // 960.
        built[i] = BuildTabButton(bar, UI::Windows::WindowRegistry::Tab(ids[i]).Tab, (float(i) - 1.5f) * 240.0f);
        UI::TabBar::TabBarController::TabBarEntry e;
        e.Id = ids[i];
        e.Button = built[i].Button;
        // Indexed by the value of the id and not by i, the same way ShellReferences::From fills
        // the array, so the screen order can differ from the order of the enum.
        e.WindowTemplate = refs.TabWindows[size_t(ids[i])];
        entries.push_back(std::move(e));
    }
    {
        UI::Windows::Lumberjacks::LumberjacksButtonController::Setup c;
        UI::TabBar::TabBarButton* button = built[0].Button;
        // This controller takes a callback where the other three take the button itself. The
        // lambda holds a plain pointer to the button, which is a component of the same object as
        // the controller and so goes away with it.
        c.SetTabEnabled = [button](bool enabled, const std::string& lockText) { button->SetEnabled(enabled, lockText); };
        c.NotificationIcon = built[0].NotificationIcon;
        c.CompanyModel = refs.Company;
        c.LumberjacksModel = refs.Workforce;
        button->GetGameObject().AddComponent<UI::Windows::Lumberjacks::LumberjacksButtonController>(std::move(c));
    }
    built[1].Button->GetGameObject().AddComponent<UI::TabBar::UpgradesButtonController>(built[1].Button, built[1].NotificationIcon,
                                                                                         refs.Company, refs.Upgrades);
    // The pointers are copied into locals so that the lambda below captures them and not `refs`,
    // which belongs to the caller and may be gone when the lambda runs.
    auto* vault = refs.Vault;
    const auto* vaultCapacity = refs.VaultCapacity;
    const auto* lastRewarded = refs.LastLevelRewarded;
    // Stays empty unless the vault, its capacity and the last rewarded level are all there; the
    // controller is then built without a vault to report on.
    UI::TabBar::MapButtonController::VaultSource vaultSource;
    if (vault && vaultCapacity && lastRewarded)
        vaultSource = [vault, vaultCapacity, lastRewarded]() -> std::optional<UI::TabBar::MapButtonController::Vault> {
            // Read anew on each call, so the controller sees the current amount, capacity and
            // rewarded level and not those at build time.
            return UI::TabBar::MapButtonController::Vault{vault->VaultAmount.Value(), vaultCapacity->GetEffect(-1),
                                                          lastRewarded->CurrentValue()};
        };
    auto& map = built[2].Button->GetGameObject().AddComponent<UI::TabBar::MapButtonController>(
        built[2].Button, built[2].NotificationIcon, SubLevelAt(refs.Map, ShellPrefabs::MapUnlockSubLevel), refs.LevelProgress,
        std::move(vaultSource));
    // Refreshes the map tab's mark when the vault's amount changes. The callback holds a plain
    // pointer to the controller, so the subscription goes into the controller's own Disposables
    // and must not outlive it. This needs the vault alone, even where the source above stayed
    // empty.
    if (vault) {
        auto* mapController = &map;
        vault->VaultAmount.Subscribe([mapController](const double&) { mapController->RefreshIcon(); })
            .AddTo(map.Disposables());
    }
    // The same scheme as the vault: without a daily reward model the source stays empty, otherwise
    // each call reads the last claim and the reward time afresh, as doubles.
    const auto* daily = refs.DailyReward;
    UI::TabBar::ShopButtonController::DailyRewardSource dailySource;
    if (daily)
        dailySource = [daily]() -> std::optional<UI::TabBar::ShopButtonController::DailyReward> {
            return UI::TabBar::ShopButtonController::DailyReward{double(daily->LastClaimedTimestamp.Value()),
                                                                 double(daily->DailyRewardTime)};
        };
    built[3].Button->GetGameObject().AddComponent<UI::TabBar::ShopButtonController>(built[3].Button, built[3].NotificationIcon,
                                                                                      refs.Company, std::move(dailySource));

    // Hiring opens at level 3 in the crew tab: say so once.
    // It lives in the tab content, before any tab window, so an open window covers it; its
    // left edge lines up with the crew tab's so the narrowest canvas (4:3) still holds it.
    GameObject& hintRoot = B::Child(content, "HireHint", Vector2(0.5f, 1), Vector2(0), Vector2(-360, 0));
    // The root is a point at the bottom of the content, above the crew tab's centre at -360. The
    // bubble's centre is 36 further right, at -324, and half its width is 150, so its left edge is
    // at -474, the same as the tab's: -360 - 114. Its lower edge ends 74 - 60 = 14 units above the
    // tab bar.
    GameObject& bubble = B::Child(hintRoot, "Bubble", Vector2(0.5f), Vector2(300, 120), Vector2(36, -74));
    B::Image(bubble, "panel", Color{0.98f, 0.95f, 0.85f, 0.96f}, true);
    Engine::UI::Text* hintText = AddText(bubble, "Text", "You can hire new workers now!", Vector2(0.5f, 0.35f), Vector2(0), Vector2(290, 48));
    hintText->TextColor = Color{0.15f, 0.12f, 0.08f, 1};
    Engine::UI::Button* closeHint = AddButton(bubble, "CloseButton", "OK", Vector2(0.5f, 0.78f), Vector2(0), Vector2(120, 40));
    UI::TabBar::HintView::Setup hint;
    hint.Target = &bubble.GetTransform();
    hint.CloseButton = closeHint;
    // The button of the crew tab itself, taken while the bar is still inactive, so GetButton has
    // to work before the tab has woken.
    hint.HintedActionPerformedButton = built[0].Button->GetButton();
    hint.UnlockType = ::Utils::UnlockType::HireLumberjacks;
    hint.FlagName = "hint_hire_lumberjacks";
    // The level that counts is this constant; the number in the comment above has to follow it if
    // it changes.
    hint.LevelRequired = ::Utils::Constants::CompanyLevelToEnableHiring;
    hint.CompanyModel = refs.Company;
    hint.GenericStorage = refs.Storage;
    hintRoot.AddComponent<UI::TabBar::HintView>(hint);

    // Made after the hiring hint, so it is drawn over it where they meet, and before the
    // controller that opens tab windows in the same content area. The reference is kept because
    // the hint's cover test needs that controller, which does not exist yet.
    UI::TabBar::FirstTimeHint& firstTimeHint = BuildFirstTimeHint(content, refs);

    // The entries are moved into the controller, so the list must not be used after this line. The
    // controller sits on the bar but receives the content's transform as the place for the
    // windows.
    auto& controller = bar.AddComponent<UI::TabBar::TabBarController>(&content.GetTransform(), std::move(entries), refs.OpenSound,
                                                                      refs.CloseSound);
    // The hint steps aside while a tab or a window that holds the level is open.
    UI::TabBar::TabBarController* tabs = &controller;
    // The runtime is kept instead of a window manager because the manager is looked up on each
    // call below; while there is none, just the tabs decide whether the hint is covered.
    Engine::Runtime* runtime = &canvas.GetRuntime();
    firstTimeHint.SetCovered([tabs, runtime] {
        const auto* manager = UI::Windows::WindowManager::Instance(*runtime);
        return tabs->SelectedEntry() != nullptr || (manager && manager->HasModalWindow());
    });
    // Comes last, when the entries, the sources and the cover test are in place, so nothing on the
    // bar wakes half connected.
    bar.SetActive(true);
    return controller;
}

}  // namespace

// Copies pointers and settings without checking them, so what the content lacks arrives as null.
// The builders test the optional ones before use, such as the mixer, the number notation, the
// interface scale, the statistics and the vault. A new need of the shell gets a field in the
// struct and a line here.
ShellReferences ShellReferences::From(const Content::GameContent& content) {
    ShellReferences r;
    r.Company = content.Company;
    r.Coins = content.Coins;
    r.Gems = content.Gems;
    r.Upgrades = content.Upgrades;
    r.LevelProgress = content.LevelProgress;
    r.Map = content.Map;
    r.Storage = content.Storage;
    r.Unlocks = content.Unlocks;
    r.Review = content.Review;
    r.BonusOffersEnabled = content.Variables.BonusOffersEnabled;
    r.MusicOn = content.Variables.MusicOn;
    r.SfxOn = content.Variables.SfxOn;
    r.ContinueByItself = content.Variables.ContinueByItself;
    r.NumberNotation = content.Variables.NumberNotation;
    r.InterfaceScale = content.Variables.InterfaceScale;
    // Worked out here, while the content is at hand; the settings window later makes its save
    // transfer from this value without seeing the content.
    r.SaveLayout = Services::SaveExport::SaveArchive::Layout::Of(content);
    r.Season = content.Season;
    r.Statistics = content.Statistics;
    r.TermsAccepted = content.Variables.TermsAccepted;
    r.Mixer = content.Sounds.Mixer;
    r.GreenStyle = content.Styles.GreenButton;
    r.RedStyle = content.Styles.RedButton;
    r.OpenSound = content.Sounds.WindowOpen;
    // The plain button click serves as the closing sound of windows and tabs, and the settings
    // switches use it as their answer to a press.
    r.CloseSound = content.Sounds.ButtonClick;
    r.LevelUpSound = content.Sounds.LevelUp;
    r.TitleStyle = content.Styles.TitleText;
    r.Workforce = content.Workforce;
    r.Vault = content.PassiveIncome;
    r.VaultCapacity = content.Upgrade(VaultCapacityUpgrade);
    r.LastLevelRewarded = content.Variables.LastLevelRewarded;
    r.DailyReward = content.DailyReward;
    r.FirstTimeHintStep = content.Variables.FirstTimeHintStep;
    r.Level = content.Level.Level;
    r.ChoppedTrees = content.Level.ChoppedTrees;
    r.TruncatedTrees = content.Level.TruncatedTrees;
    // The shell's storages are the level's drop points; the first-time hint is what reads them.
    r.Storages = content.Level.DropPoints;
    // Each prefab goes into the slot of its id's value, where BuildTabBar looks it up. A new tab
    // has to be listed both here and there, or its slot keeps an unfilled prefab.
    for (UI::TabBar::TabId id : {UI::TabBar::TabId::Lumberjacks, UI::TabBar::TabId::Upgrades, UI::TabBar::TabId::Map,
                                 UI::TabBar::TabId::Shop})
        r.TabWindows[size_t(id)] = UI::Windows::WindowRegistry::TabWindowPrefab(id, content);
    r.Credits = content.Credits;
    return r;
}

// Puts the company panel and the settings button into the given top bar and everything else into
// the canvas. The caller must have built the top bar already. The tab controller is returned so
// that the caller can work with the tabs.
UI::TabBar::TabBarController& ShellPrefabs::BuildShell(GameObject& canvas, GameObject& topBar, const ShellReferences& refs) {
    BuildCompanyPanel(topBar, refs);
    BuildSettingsButton(topBar);
    UI::TabBar::TabBarController& tabs = BuildTabBar(canvas, refs);

    // An object without a rect or an image that carries the systems needing no place on screen. As
    // a child of the canvas it lives exactly as long as the shell.
    GameObject& services = B::Bare(canvas, "ShellServices");
    // Without a mixer both groups are null, and the audio settings system is still added with the
    // two switches. The group names have to match those in the mixer.
    Engine::AudioMixerGroup* music = refs.Mixer ? refs.Mixer->FindGroup("Music") : nullptr;
    Engine::AudioMixerGroup* effects = refs.Mixer ? refs.Mixer->FindGroup("Effects") : nullptr;
    services.AddComponent<Audio::AudioSettingsSystem>(refs.MusicOn, refs.SfxOn, music, effects);
    services.AddComponent<UI::Windows::Settings::TermsOpener>(refs.TermsAccepted);
    // A system that works on one variable is added just where that variable exists, so a content
    // without it runs without the feature.
    if (refs.NumberNotation) services.AddComponent<Services::NumberNotationSystem>(refs.NumberNotation);
    services.AddComponent<UI::Hotkeys::HotkeySystem>();
    if (refs.InterfaceScale) services.AddComponent<UI::Scale::InterfaceScaleSystem>(refs.InterfaceScale);
    // The setup is filled by position, so this order has to follow the order of its fields:
    // statistics, coins, gems, vault.
    if (refs.Statistics)
        services.AddComponent<Services::Statistics::StatisticsSystem>(
            Services::Statistics::StatisticsSystem::Setup{refs.Statistics, refs.Coins, refs.Gems, refs.Vault});
    return tabs;
}

// The lambda runs when the prefab is instantiated, possibly long after this call, so it captures
// refs and the frame by value. The copied pointers still refer to the game content, which has to
// outlive the prefab. The other window prefabs here work the same way.
Engine::Prefab ShellPrefabs::CompanyLevelUpWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& f) {
    return {"CompanyLevelUpWindow", [refs, f](GameObject& root) {
                // Between the top bar and the tab bar, so it covers neither.
                GameObject& frame = WindowFrame(root, f);
                const Vector2 buttonSize(300, 80);
                UI::Windows::Company::CompanyLevelUpWindow::Setup s;
                s.ReachedLevelText = AddText(frame, "ReachedLevelText", "", Vector2(0.5f, 0.08f));
                Title(*s.ReachedLevelText, refs);
                GameObject& badge = B::Child(frame, "LevelBadge", Vector2(0.5f, 0.23f), Vector2(100));
                B::Image(badge, "star", Color{0.95f, 0.78f, 0.25f, 1}, false);
                // The level number is a child that fills the star, so it stays centred if the
                // badge is moved or resized.
                s.LevelText = &B::Filled(badge, "LevelText").AddComponent<Engine::UI::Text>();
                s.LevelText->TextColor = Color{0.15f, 0.1f, 0.05f, 1};
                s.UnlockTitleText = AddText(frame, "UnlockTitleText", "New!", Vector2(0.5f, 0.39f));
                s.UnlockTitleText->TextColor = Color{0.97f, 0.89f, 0.54f, 1};
                s.UnlockSubtitleText = AddText(frame, "UnlockSubtitleText", "", Vector2(0.5f, 0.50f), Vector2(0), Vector2(760, 80));
                // Two amounts side by side: 260 wide around -140 and 140, they leave 20 units
                // between them.
                s.RewardNormalCurrency = AddText(frame, "RewardNormalCurrency", "", Vector2(0.5f, 0.64f), Vector2(-140, 0), Vector2(260, 56));
                s.RewardBonusCurrency = AddText(frame, "RewardBonusCurrency", "", Vector2(0.5f, 0.64f), Vector2(140, 0), Vector2(260, 56));
                // Two arrangements share this row: Continue and Bonus, spanning -320 to -20 and 20
                // to 320, or the single centred Continue made below, spanning -150 to 150. The
                // centred one overlaps both others, so the window gets all three buttons to show
                // one arrangement at a time.
                s.ContinueButton = AddButton(frame, "ContinueButton", "Continue", Vector2(0.5f, 0.8f), Vector2(-170, 0), buttonSize);
                s.AdButton = AddButton(frame, "AdButton", "Bonus", Vector2(0.5f, 0.8f), Vector2(170, 0), buttonSize);
                // A child of the bonus button, so it is hidden and moved with it. The anchor of
                // 1.25 lies below the button: at a height of 80 the text's centre is at 100, 20
                // units under the lower edge.
                s.AdBonusAmountText = AddText(s.AdButton->GetGameObject(), "AdBonusAmountText", "", Vector2(0.5f, 1.25f),
                                              Vector2(0), Vector2(280, 40));
                s.ContinueButtonCenter = AddButton(frame, "ContinueButtonCenter", "Continue", Vector2(0.5f, 0.8f), Vector2(0), buttonSize);
                // At the same anchor as the badge and created after it, so the burst comes from
                // the star and is drawn over it.
                s.Particles = AddParticles(frame, Vector2(0.5f, 0.23f), 2.5f);
                s.CompanyModel = refs.Company;
                s.NormalCurrency = refs.Coins;
                s.PremiumCurrency = refs.Gems;
                s.UnlockStrings = refs.Unlocks;
                s.Sound = refs.LevelUpSound;
                s.ReviewHelper = refs.Review;
                s.BonusOffersEnabled = refs.BonusOffersEnabled;
                // No close button: the level-up is taken with one of the buttons.
                root.AddComponent<UI::Windows::Company::CompanyLevelUpWindow>(Sounds(refs), s);
            }};
}

Engine::Prefab ShellPrefabs::SettingsWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& f) {
    return {"SettingsWindow", [refs, f](GameObject& root) {
                // Two columns, so that the frame fits between the bars of the 720-unit canvas of
                // every screen from 800x600 up: switches at the left, the other rows at the
                // right. A new row takes the next free slot of a column.
                const float H = f.Height;
                GameObject& frame = WindowFrame(root, f);
                // Heights are counted in units from the frame's top and divided by H, because
                // anchors are fractions: 36 / H of a frame H high is 36 units again. The rows so
                // keep their distances when the frame's height changes.
                Title(*AddText(frame, "Title", "Settings", Vector2(0.5f, 36.0f / H), Vector2(0), Vector2(400, 48)), refs);
                // Slot 0 lies at 96 and slot 4 at 96 + 4 * 68 = 368; widgets 56 high leave 12
                // between rows. Slot 4 ends at 396 and the Close button begins at 400, so a sixth
                // row, at 436, would need that bottom line moved down first.
                auto row = [H](int slot) { return (96.0f + 68.0f * float(slot)) / H; };
                constexpr float Left = -225, Right = 225;
                UI::Windows::Settings::SettingsWindow::Setup s;
                // Builds one caption and its button and writes the three widgets into the setup's
                // fields through the reference parameters. The lambda captures locals by
                // reference, which is fine because it is called just within this build.
                auto addSwitch = [&frame, &row, &refs](const char* caption, const char* label, const char* name, int slot,
                                                       Engine::UI::Button*& button, UI::Styles::ColoredButton*& color,
                                                       Engine::UI::Text*& text) {
                    // The caption spans -430 to -190 and the button below -190 to -20, so they
                    // meet without overlapping; the right column begins at 55.
                    AddText(frame, caption, label, Vector2(0.5f, row(slot)), Vector2(Left - 85, 0), Vector2(240, 48));
                    // The caption stays empty because the label shows the setting's state, which
                    // the window writes.
                    button = AddButton(frame, name, "", Vector2(0.5f, row(slot)), Vector2(Left + 120, 0), Vector2(170, 56));
                    auto& image = B::Image(button->GetGameObject(), "", Color{1, 1, 1, 1}, true);
                    color = &button->GetGameObject().AddComponent<UI::Styles::ColoredButton>(button, &image, nullptr);
                    // A switch opens nothing: it answers with a click of its own.
                    button->GetGameObject().AddComponent<UI::Styles::ButtonWithSound>(button, refs.CloseSound);
                    // Relies on the label being the button's first child. The image and the
                    // components above go onto the button object itself, so they don't disturb
                    // that; a child added before the label would. There has to be at least one
                    // child, since front() on an empty list is undefined.
                    text = button->GetGameObject().GetTransform().Children().front()->GetGameObject().GetComponent<Engine::UI::Text>();
                };
                addSwitch("MusicCaption", "Music", "MusicButton", 0, s.MusicButton, s.MusicButtonColor, s.MusicButtonText);
                addSwitch("SfxCaption", "Sound effects", "SfxButton", 1, s.SfxButton, s.SfxButtonColor, s.SfxButtonText);
                addSwitch("ContinueByItselfCaption", "Continue by itself", "ContinueByItselfButton", 2,
                          s.ContinueByItselfButton, s.ContinueByItselfButtonColor, s.ContinueByItselfButtonText);
                addSwitch("NumberNotationCaption", "Number notation", "NumberNotationButton", 3, s.NumberNotationButton,
                          s.NumberNotationButtonColor, s.NumberNotationButtonText);
                addSwitch("InterfaceScaleCaption", "Interface scale", "InterfaceScaleButton", 4, s.InterfaceScaleButton,
                          s.InterfaceScaleButtonColor, s.InterfaceScaleButtonText);
                const Vector2 sideButton(340, 56);
                // These rows use the same slots as the switches, so the two columns stay level;
                // each is full from slot 0 to 4.
                s.ReviewButton = AddButton(frame, "ReviewButton", "Rate us", Vector2(0.5f, row(0)), Vector2(Right, 0), sideButton);
                s.CreditsButton = AddButton(frame, "CreditsButton", "Credits", Vector2(0.5f, row(1)), Vector2(Right, 0), sideButton);
                s.StatisticsButton = AddButton(frame, "StatisticsButton", "Statistics", Vector2(0.5f, row(2)), Vector2(Right, 0), sideButton);
                s.ExportSaveButton = AddButton(frame, "ExportSaveButton", "Export save", Vector2(0.5f, row(3)), Vector2(Right, 0), sideButton);
                s.ImportSaveButton = AddButton(frame, "ImportSaveButton", "Import save", Vector2(0.5f, row(4)), Vector2(Right, 0), sideButton);
                s.VersionText = AddText(frame, "VersionText", "", Vector2(0.5f, 428.0f / H), Vector2(Left, 0), Vector2(300, 36));
                // The last line, from 458 to 478 units down, just under the Close button, which
                // ends at 456; the frame has to be at least that high.
                AddText(frame, "KeysText", KeysLine, Vector2(0.5f, 468.0f / H), Vector2(0), Vector2(860, 20));
                UI::Windows::Window::Parts parts = Sounds(refs);
                // Close goes into the window's parts and not into the setup, because closing is
                // handled by the shared window code and not by the settings.
                parts.CloseButtons.push_back(
                    &B::StyleAsClose(*AddButton(frame, "CloseButton", "Close", Vector2(0.5f, 428.0f / H), Vector2(Right, 0), Vector2(240, 56))));
                s.RedStyle = refs.RedStyle;
                s.GreenStyle = refs.GreenStyle;
                // The same variables that BuildShell gives to the audio, number notation and
                // interface scale systems, so a switch changed here acts on them without the
                // window knowing them.
                s.MusicBool = refs.MusicOn;
                s.SfxBool = refs.SfxOn;
                s.ContinueByItselfBool = refs.ContinueByItself;
                s.NumberNotationInt = refs.NumberNotation;
                s.InterfaceScaleInt = refs.InterfaceScale;
                s.ReviewHelper = refs.Review;
                // Made while the window is built and not together with the prefab, because it
                // needs the runtime of the root. It is shared because the setup that holds it is
                // copied.
                s.Transfer = std::make_shared<Services::SaveExport::SaveTransfer>(root.GetRuntime(), refs.SaveLayout,
                                                                                   Content::GameContent::DefaultDirectory());
                root.AddComponent<UI::Windows::Settings::SettingsWindow>(std::move(parts), s);
            }};
}

Engine::Prefab ShellPrefabs::StatisticsWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& f) {
    return {"StatisticsWindow", [refs, f](GameObject& root) {
                using UI::Windows::Settings::StatisticsWindow;
                // As in the settings window, heights are written in units from the top and divided
                // by the frame's height.
                const float H = f.Height;
                GameObject& frame = WindowFrame(root, f);
                AddText(frame, "Title", "Statistics", Vector2(0.5f, 34.0f / H), Vector2(0), Vector2(400, 44));
                StatisticsWindow::Setup s;
                // Two columns of six rows: caption, then its figure.
                for (size_t i = 0; i < StatisticsWindow::RowCount; ++i) {
                    // The first six rows go left, the rest right, and i % 6 starts the height
                    // over: row 7 lies at x 190, 86 + 52 * 1 = 138 units down. A thirteenth row
                    // would land on row 6, so more than twelve rows need a new layout.
                    const float x = i < 6 ? -190.0f : 190.0f, y = (86.0f + 52.0f * float(i % 6)) / H;
                    // Kept in a local because Child takes a plain character pointer, which must
                    // stay valid during the call.
                    const std::string name = fmt::format("Row{}", i);
                    GameObject& line = B::Child(frame, name.c_str(), Vector2(0.5f, y), Vector2(360, 48), Vector2(x, 0));
                    AddText(line, "Caption", StatisticsWindow::Captions[i], Vector2(0.5f), Vector2(0, -11), Vector2(360, 24))->TextColor =
                        Color{0.75f, 0.8f, 0.88f, 1};
                    // Captions and values share the index i, so a figure gets its label purely by
                    // its place; the window must fill the values in the order of Captions.
                    s.Values[i] = AddText(line, "Value", "", Vector2(0.5f), Vector2(0, 12), Vector2(360, 26));
                }
                s.Model = refs.Statistics;
                s.Season = refs.Season;
                UI::Windows::Window::Parts parts = Sounds(refs);
                parts.CloseButtons.push_back(&B::StyleAsClose(*AddButton(frame, "CloseButton", "Close", Vector2(0.5f, 448.0f / H), Vector2(0), Vector2(240, 56))));
                root.AddComponent<StatisticsWindow>(std::move(parts), s);
            }};
}

Engine::Prefab ShellPrefabs::ImportSaveWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& f) {
    return {"ImportSaveWindow", [refs, f](GameObject& root) {
                const float H = f.Height;
                GameObject& frame = WindowFrame(root, f);
                AddText(frame, "Title", "Import save", Vector2(0.5f, 40.0f / H), Vector2(0), Vector2(400, 44));
                UI::Windows::Settings::ImportSaveWindow::Setup s;
                // Left empty for the window to fill; 150 high around 150, it ends at 225, well
                // above the buttons, which begin at 264.
                s.MessageText = AddText(frame, "MessageText", "", Vector2(0.5f, 150.0f / H), Vector2(0), Vector2(700, 150));
                s.ImportButton = AddButton(frame, "ImportButton", "Import", Vector2(0.5f, 296.0f / H), Vector2(-150, 0), Vector2(260, 64));
                UI::Windows::Window::Parts parts = Sounds(refs);
                // Cancel is simply a close button under another name. Import goes into the setup
                // instead, so pressing it is up to the window's own component.
                parts.CloseButtons.push_back(&B::StyleAsClose(*AddButton(frame, "CancelButton", "Cancel", Vector2(0.5f, 296.0f / H), Vector2(150, 0), Vector2(260, 64))));
                root.AddComponent<UI::Windows::Settings::ImportSaveWindow>(std::move(parts), s);
            }};
}

Engine::Prefab ShellPrefabs::CreditsWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& f) {
    return {"CreditsWindow", [refs, f](GameObject& root) {
                GameObject& frame = WindowFrame(root, f);
                // The anchors here are plain fractions of the frame, so title, text and button
                // move apart or together with its height, while their sizes stay.
                Title(*AddText(frame, "Title", "Credits", Vector2(0.5f, 0.09f)), refs);
                // The text was copied into the prefab with refs, so it is fixed when the prefab is
                // made, not when the window opens.
                AddText(frame, "CreditsText", refs.Credits, Vector2(0.5f, 0.45f), Vector2(0), Vector2(600, 300));
                UI::Windows::Window::Parts parts = Sounds(refs);
                parts.CloseButtons.push_back(&B::StyleAsClose(*AddButton(frame, "CloseButton", "Close", Vector2(0.5f, 0.87f))));
                root.AddComponent<UI::Windows::Settings::CreditsWindow>(std::move(parts));
            }};
}

Engine::Prefab ShellPrefabs::TermsOfUseWindowPrefab(const ShellReferences& refs, const UI::Windows::WindowFrame& f) {
    return {"TermsOfUseWindow", [refs, f](GameObject& root) {
                GameObject& frame = WindowFrame(root, f);
                Title(*AddText(frame, "Title", "Welcome to Timbercrew!", Vector2(0.5f, 0.12f)), refs);
                // The link ids "terms" and "privacy" are what a click is told apart by, so they
                // have to match those that TermsAndPrivacyHyperlinkText handles.
                Engine::UI::Text* top = AddText(frame, "TopText",
                                                "Before you play, please read and accept our\n<link=\"terms\">Terms of Use</link> "
                                                "and <link=\"privacy\">Privacy Policy</link>.",
                                                Vector2(0.5f, 0.42f), Vector2(0), Vector2(720, 140));
                // The label takes the pointer (a clear image under it) so a click can find its link.
                B::Image(top->GetGameObject(), "", Color{0, 0, 0, 0}, true);
                // The button makes the label clickable, and the component below finds the link in
                // the text it is given; both have to be on the label's own object.
                top->GetGameObject().AddComponent<Engine::UI::Button>();
                top->GetGameObject().AddComponent<UI::Windows::Settings::TermsAndPrivacyHyperlinkText>(top);
                Engine::UI::Button* accept = AddButton(frame, "AcceptButton", "Accept", Vector2(0.5f, 0.8f));
                // Built by hand instead of with Sounds: there is an opening sound but no closing
                // one, and no close button is listed, so Accept is the one button the window
                // receives.
                UI::Windows::Window::Parts parts;
                parts.OpenSound = refs.OpenSound;
                // The same variable that TermsOpener gets in BuildShell, so both work on one
                // record of the acceptance.
                root.AddComponent<UI::Windows::Settings::TermsOfUseWindow>(std::move(parts), accept, refs.TermsAccepted);
            }};
}

// A placeholder page for a tab without a window of its own. It needs no references, so it opens
// and closes without sounds of its own; `kind` becomes the prefab's name and `title` the heading.
Engine::Prefab ShellPrefabs::EmptyTabWindowPrefab(const std::string& kind, const std::string& title) {
    return {kind, [title](GameObject& root) {
                // There is no shade or frame as in WindowFrame: the page fills its parent, which
                // for a tab is the area between the top bar and the tab bar.
                root.AddComponent<RectTransform>().FillParent();
                B::Page(root, WindowColor);
                AddText(root, "Title", title, Vector2(0.5f, 0), Vector2(0, 40));
                AddText(root, "MessageText", "Coming soon", Vector2(0.5f, 0.5f));
                UI::Windows::Window::Parts parts;
                // In the upper right corner: 180 wide and centred 110 from the edge, it leaves 20
                // units at the side and 12 above.
                parts.CloseButtons.push_back(
                    &B::StyleAsClose(*AddButton(root, "CloseButton", "Close", Vector2(1, 0), Vector2(-110, 44), Vector2(180, 64))));
                // The plain window class is enough, since closing is all that this page can do.
                root.AddComponent<UI::Windows::Window>(std::move(parts));
            }};
}

}  // namespace UI
