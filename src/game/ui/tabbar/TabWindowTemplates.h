#pragma once
#include "engine/scene/Prefab.h"
#include "game/ui/tabbar/TabId.h"

namespace Content {
struct GameContent;
}

namespace UI::TabBar {

// The tab's title on its button ("Crew", "Upgrades", "Map", "Shop").
const char* TabTitle(TabId id);

// The window template of each tab: the one place a tab's window kind is chosen.
Engine::Prefab TabWindowTemplate(TabId id, const Content::GameContent& content);

}  // namespace UI::TabBar
