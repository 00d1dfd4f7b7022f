/*
 * Holds the table that describes every window kind of the interface and turns its rows into
 * templates. A row joins a kind's name, place and frame to a function that builds its prefab from
 * the game's content. CreateWindowsList runs the builders of the modal and overlay rows to fill
 * the list the window manager opens from, while the tab rows are reached through Tab and
 * TabWindowPrefab. The table is constant, so a new window is added as a new row and the lookups
 * below need no change.
 */
#include "game/ui/windows/WindowRegistry.h"

#include "engine/scene/DataAsset.h"
#include "game/content/GameContent.h"
#include "game/ui/ShellPrefabs.h"
#include "game/ui/boosters/BoosterPrefabs.h"
#include "game/ui/boosters/NinjaWindow.h"
#include "game/ui/boosters/RabbitWindow.h"
#include "game/ui/boosters/SpeedUpWindow.h"
#include "game/ui/lumberjacks/LumberjackListWindow.h"
#include "game/ui/lumberjacks/LumberjackWindowPrefabs.h"
#include "game/ui/lumberjacks/detail/LumberjackDetailWindow.h"
#include "game/ui/map/MapWindow.h"
#include "game/ui/map/MapWindowPrefab.h"
#include "game/ui/review/ReviewWindow.h"
#include "game/ui/settings/CreditsWindow.h"
#include "game/ui/settings/ImportSaveWindow.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/settings/StatisticsWindow.h"
#include "game/ui/settings/TermsOfUseWindow.h"
#include "game/ui/shop/ShopPrefabs.h"
#include "game/ui/shop/ShopWindow.h"
#include "game/ui/styles/InterfaceIcons.h"
#include "game/ui/upgrades/UpgradesPrefabs.h"
#include "game/ui/upgrades/UpgradesWindow.h"
#include "game/ui/vault/VaultClaimWindow.h"
#include "game/ui/vault/VaultPrefabs.h"
#include "game/ui/windows/AllLevelsCompletedWindow.h"
#include "game/ui/windows/GenericRewardWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/ui/windows/WindowsList.h"
#include "game/ui/windows/company/CompanyLevelUpWindow.h"

#include <stdexcept>

namespace UI::Windows {
namespace {

using Content::GameContent;
using TabBar::TabId;
using W = WindowDescriptor;
using Icons = Styles::InterfaceIcons;
using Engine::Color;

// The two looks of a modal frame: the reward windows' green frame on a deep dim, and the
// plain panel of the others on a lighter one.
constexpr Color RewardShade{0.02f, 0.04f, 0.03f, 0.62f};
constexpr Color RewardPanel{0.16f, 0.22f, 0.17f, 1.0f};
constexpr Color Shade{0, 0, 0, 0.45f};
constexpr Color Panel{0.10f, 0.14f, 0.11f, 1.0f};
constexpr Color CrewPanel{0.13f, 0.16f, 0.22f, 1};
constexpr Color VaultPanel{0.13f, 0.17f, 0.14f, 1.0f};

// Frames of the canvas (720 tall, at least 960 wide): the top bar takes 96 units, the tab bar
// 116, so a frame at Y -10 sits midway between them.
constexpr WindowFrame RewardFrame{640, 560, 40, RewardShade, RewardPanel};
// The canvas centre is at 360, so Y -10 puts the frame's centre at 350 and its edges at 100 and
// 600. The bars leave 96 to 604 free, which is 4 units of room on each side; at this Y a frame
// taller than 508 would reach into them.
constexpr WindowFrame BoosterFrame{720, 500, -10, Shade, Panel};

// K has to be the window component the prefab adds to its root. The manager finds the template by
// this type and casts the opened window to it, so a mismatch would give its caller null.
template <typename K>
WindowTemplate Template(Engine::Prefab prefab) {
    return WindowTemplate::Of<K>(std::move(prefab));
}

// Lookup order of the windows list: the table's.
constexpr WindowDescriptor Table[] = {
    {"ToastMessage", WindowPlace::Overlay, {}, {},
     [](const GameContent& c, const W&) { return Template<ToastMessage>(ToastMessagePrefab(WindowReferences::From(c))); }},
    {"LevelCompletedWindow", WindowPlace::Modal, RewardFrame, {},
     [](const GameContent& c, const W& d) {
         // The lambdas capture nothing, which lets them convert to the plain function pointer in
         // Build and keeps the table constexpr. They get the content and their own row as
         // arguments, so a frame is written once, in the row, and read back through d.
         return Template<LevelCompletedWindow>(LevelCompletedWindowPrefab(WindowReferences::From(c), d.Frame));
     }},
    {"AllLevelsCompletedWindow", WindowPlace::Modal, RewardFrame, {},
     [](const GameContent& c, const W& d) {
         return Template<AllLevelsCompletedWindow>(AllLevelsCompletedWindowPrefab(WindowReferences::From(c), d.Frame));
     }},
    {"GenericRewardWindow", WindowPlace::Modal, RewardFrame, {},
     [](const GameContent& c, const W& d) {
         return Template<GenericRewardWindow>(GenericRewardWindowPrefab(WindowReferences::From(c), d.Frame));
     }},
    {"ReviewWindow", WindowPlace::Modal, RewardFrame, {},
     [](const GameContent& c, const W& d) {
         return Template<Review::ReviewWindow>(ReviewWindowPrefab(WindowReferences::From(c), d.Frame));
     }},
    {"NinjaWindow", WindowPlace::Modal, BoosterFrame, {},
     [](const GameContent& c, const W& d) {
         // The boosters model is passed by itself, next to the general references.
         return Template<Boosters::NinjaWindow>(
             Boosters::BoosterPrefabs::NinjaWindow(WindowReferences::From(c), c.Boosters, d.Frame));
     }},
    {"RabbitWindow", WindowPlace::Modal, BoosterFrame, {},
     [](const GameContent& c, const W& d) {
         return Template<Boosters::RabbitWindow>(
             Boosters::BoosterPrefabs::RabbitWindow(WindowReferences::From(c), c.Boosters, d.Frame));
     }},
    {"SpeedUpWindow", WindowPlace::Modal, BoosterFrame, {},
     [](const GameContent& c, const W& d) {
         return Template<Boosters::SpeedUpWindow>(
             Boosters::BoosterPrefabs::SpeedUpWindow(WindowReferences::From(c), c.Boosters, d.Frame));
     }},
    // As wide as the narrowest canvas allows, less a margin.
    {"LumberjackDetailWindow", WindowPlace::Modal, {940, 496, -10, Shade, CrewPanel}, {},
     [](const GameContent& c, const W& d) {
         // On a canvas 960 wide, 940 leaves 10 units at each side. The height of 496 spans 102 to
         // 598, which is 6 units clear of both bars.
         return Template<Lumberjacks::Detail::LumberjackDetailWindow>(
             Lumberjacks::LumberjackDetailWindowPrefab(Lumberjacks::LumberjackWindowReferences::From(c), d.Frame));
     }},
    {"VaultClaimWindow", WindowPlace::Modal, {560, 460, 0, Shade, VaultPanel}, {},
     [](const GameContent& c, const W& d) {
         return Template<Other::VaultClaimWindow>(Other::VaultClaimWindowPrefab(Other::VaultReferences::From(c), d.Frame));
     }},
    {"CompanyLevelUpWindow", WindowPlace::Modal, {820, 480, -10, Shade, Panel}, {},
     [](const GameContent& c, const W& d) {
         return Template<Company::CompanyLevelUpWindow>(
             ShellPrefabs::CompanyLevelUpWindowPrefab(ShellReferences::From(c), d.Frame));
     }},
    // Two columns between the top bar and the tab bar, from 800x600 up.
    {"SettingsWindow", WindowPlace::Modal, {900, 480, -10, Shade, Panel}, {},
     [](const GameContent& c, const W& d) {
         // Spans 110 to 590 in height and leaves 30 units at each side of a 960 wide canvas. An
         // 800 x 600 screen has the 4:3 shape of that narrowest canvas, 960 x 720.
         return Template<Settings::SettingsWindow>(ShellPrefabs::SettingsWindowPrefab(ShellReferences::From(c), d.Frame));
     }},
    {"CreditsWindow", WindowPlace::Modal, {640, 560, 0, Shade, Panel}, {},
     [](const GameContent& c, const W& d) {
         // Taller than the room between the bars: centred on the canvas it spans 80 to 640, so it
         // reaches into the strips of both.
         return Template<Settings::CreditsWindow>(ShellPrefabs::CreditsWindowPrefab(ShellReferences::From(c), d.Frame));
     }},
    {"StatisticsWindow", WindowPlace::Modal, {760, 500, -10, Shade, Panel}, {},
     [](const GameContent& c, const W& d) {
         return Template<Settings::StatisticsWindow>(ShellPrefabs::StatisticsWindowPrefab(ShellReferences::From(c), d.Frame));
     }},
    {"ImportSaveWindow", WindowPlace::Modal, {760, 360, 0, Shade, Panel}, {},
     [](const GameContent& c, const W& d) {
         return Template<Settings::ImportSaveWindow>(ShellPrefabs::ImportSaveWindowPrefab(ShellReferences::From(c), d.Frame));
     }},
    {"TermsOfUseWindow", WindowPlace::Modal, {760, 480, 0, Shade, Panel}, {},
     [](const GameContent& c, const W& d) {
         // Centred on the canvas and not between the bars, it spans 120 to 600 and still ends 4
         // units above the tab bar.
         return Template<Settings::TermsOfUseWindow>(ShellPrefabs::TermsOfUseWindowPrefab(ShellReferences::From(c), d.Frame));
     }},

    // The tabs, in their order on the bar.
    {"LumberjackListWindow", WindowPlace::Tab, {}, {TabId::Lumberjacks, "Crew", "LumberjacksTab", Icons::TabCrew},
     [](const GameContent& c, const W&) {
         // Tab pages fill the place the bar gives them, so their rows leave the frame empty and
         // their builders ignore the row argument.
         return Template<Lumberjacks::LumberjackListWindow>(
             Lumberjacks::LumberjackListWindowPrefab(Lumberjacks::LumberjackWindowReferences::From(c)));
     }},
    {"UpgradesWindow", WindowPlace::Tab, {}, {TabId::Upgrades, "Upgrades", "UpgradesTab", Icons::TabUpgrades},
     [](const GameContent& c, const W&) {
         return Template<Upgrades::UpgradesWindow>(Upgrades::UpgradesWindowPrefab(Upgrades::UpgradesReferences::From(c)));
     }},
    {"MapWindow", WindowPlace::Tab, {}, {TabId::Map, "Map", "MapTab", Icons::TabMap},
     [](const GameContent& c, const W&) {
         return Template<Map::MapWindow>(Map::MapWindowPrefab(Map::MapWindowReferences::From(c)));
     }},
    {"ShopWindow", WindowPlace::Tab, {}, {TabId::Shop, "Shop", "ShopTab", Icons::TabShop},
     [](const GameContent& c, const W&) {
         return Template<Shop::ShopWindow>(Shop::ShopWindowPrefab(Shop::ShopReferences::From(c)));
     }},
};

}  // namespace

// The table lives as long as the program, so the span and the row pointers and references handed
// out below never dangle.
std::span<const WindowDescriptor> WindowRegistry::All() { return Table; }

// Compares the characters of the name, not the pointers, and the case must match. An unknown kind
// gives null, which the caller has to check.
const WindowDescriptor* WindowRegistry::Find(std::string_view kind) {
    for (const WindowDescriptor& d : Table)
        if (kind == d.Kind) return &d;
    return nullptr;
}

// The place has to be tested along with the id: a row without a tab keeps the default id,
// Lumberjacks, so by id alone the toast's row, first in the table, would be returned for the crew
// tab.
const WindowDescriptor& WindowRegistry::Tab(TabId id) {
    for (const WindowDescriptor& d : Table)
        if (d.Place == WindowPlace::Tab && d.Tab.Id == id) return d;
    // Ids come from code and not from the player, so a missing row is a mistake in the table and
    // is not reported as null.
    throw std::logic_error("a tab without a window row");
}

Engine::Prefab WindowRegistry::TabWindowPrefab(TabId id, const GameContent& content) {
    const WindowDescriptor& d = Tab(id);
    // Builds the whole template on each call and keeps only its prefab.
    return d.Build(content, d).Prefab;
}

// All the builders run here, but they only make prefabs; the objects are created when a window is
// first needed. Tab rows are left out, so the manager finds no template for a tab's window in this
// list. The templates hold pointers into the content, which must therefore outlive the list.
WindowsList& CreateWindowsList(Engine::AssetRegistry& assets, const GameContent& content, const std::string& name) {
    auto& list = assets.Create<WindowsList>(name);
    for (const WindowDescriptor& d : Table)
        if (d.Place != WindowPlace::Tab) list.Windows.push_back(d.Build(content, d));
    return list;
}

}  // namespace UI::Windows
