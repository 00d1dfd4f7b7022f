#pragma once

namespace UI::TabBar {

// The four tabs of the bottom bar, in their order. The shop tab is the one the shop
// event shows.
enum class TabId {
    Lumberjacks = 0,
    Upgrades = 1,
    Map = 2,
    Shop = 3,
};

const char* TabIdName(TabId id);  // "lumberjacks", "upgrades", "map", "shop"

}  // namespace UI::TabBar
