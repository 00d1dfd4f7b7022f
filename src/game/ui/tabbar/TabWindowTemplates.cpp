#include "game/ui/tabbar/TabWindowTemplates.h"

#include "game/ui/ShellPrefabs.h"

namespace UI::TabBar {

const char* TabTitle(TabId id) {
    switch (id) {
        case TabId::Lumberjacks: return "Crew";
        case TabId::Upgrades: return "Upgrades";
        case TabId::Map: return "Map";
        case TabId::Shop: return "Shop";
    }
    return "";
}

// A tab's own window replaces its empty one here, e.g.
//     case TabId::Shop: return UI::Windows::Shop::ShopWindowPrefab(refs, assets);
// The root's component must derive from UI::Windows::Window.
Engine::Prefab TabWindowTemplate(TabId id, const UI::ShellReferences& refs, const Engine::AssetRegistry& assets) {
    (void)refs;
    (void)assets;
    switch (id) {
        case TabId::Lumberjacks: return ShellPrefabs::EmptyTabWindowPrefab("LumberjackListWindow", "Your crew");
        case TabId::Upgrades: return ShellPrefabs::EmptyTabWindowPrefab("UpgradesWindow", "Company upgrades");
        case TabId::Map: return ShellPrefabs::EmptyTabWindowPrefab("MapWindow", "Map");
        case TabId::Shop: return ShellPrefabs::EmptyTabWindowPrefab("ShopWindow", "Shop");
    }
    return ShellPrefabs::EmptyTabWindowPrefab("TabWindow", "");
}

}  // namespace UI::TabBar
