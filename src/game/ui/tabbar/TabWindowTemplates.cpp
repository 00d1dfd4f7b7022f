/*
 * Ties each tab id to its title and to the prefab that builds its window, gathering the references
 * each prefab needs from the game content. A new tab needs a case in both switches.
 */
#include "game/ui/tabbar/TabWindowTemplates.h"

#include "game/ui/ShellPrefabs.h"
#include "game/content/GameContent.h"
#include "game/ui/lumberjacks/LumberjackWindowPrefabs.h"
#include "game/ui/map/MapWindowPrefab.h"
#include "game/ui/shop/ShopPrefabs.h"
#include "game/ui/upgrades/UpgradesPrefabs.h"

namespace UI::TabBar {

// These titles are separate from the names TabIdName gives for the log: Lumberjacks is "Crew" here
// and "lumberjacks" there.
const char* TabTitle(TabId id) {
    switch (id) {
        case TabId::Lumberjacks: return "Crew";
        case TabId::Upgrades: return "Upgrades";
        case TabId::Map: return "Map";
        case TabId::Shop: return "Shop";
    }
    return "";
}

// The root's component must derive from UI::Windows::Window.
Engine::Prefab TabWindowTemplate(TabId id, const Content::GameContent& content) {
    switch (id) {
        case TabId::Lumberjacks:
            return UI::Windows::Lumberjacks::LumberjackListWindowPrefab(
                UI::Windows::Lumberjacks::LumberjackWindowReferences::From(content));
        case TabId::Upgrades:
            return UI::Windows::Upgrades::UpgradesWindowPrefab(UI::Windows::Upgrades::UpgradesReferences::From(content));
        case TabId::Map: return UI::Map::MapWindowPrefab(UI::Map::MapWindowReferences::From(content));
        case TabId::Shop: return UI::Shop::ShopWindowPrefab(UI::Shop::ShopReferences::From(content));
    }
    // Reached only by a value outside the four ids, as each of them returns above; the caller
    // still gets a prefab.
    return ShellPrefabs::EmptyTabWindowPrefab("TabWindow", "");
}

}  // namespace UI::TabBar
