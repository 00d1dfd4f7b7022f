#pragma once
#include "engine/scene/Prefab.h"
#include "game/ui/tabbar/TabId.h"

namespace Engine {
class AssetRegistry;
}
namespace UI {
struct ShellReferences;
}

namespace UI::TabBar {

// The tab's title on its button ("Crew", "Upgrades", "Map", "Shop").
const char* TabTitle(TabId id);

// The window template of each tab: the one place a tab's window kind is chosen.
Engine::Prefab TabWindowTemplate(TabId id, const UI::ShellReferences& refs, const Engine::AssetRegistry& assets);

}  // namespace UI::TabBar
