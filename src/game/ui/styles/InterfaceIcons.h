#pragma once
#include <array>

namespace UI::Styles {

// The icons the interface's own code draws (content names the rest: upgrades, job kinds,
// map flags). Each must be in the icon atlas; the content loader checks them all.
struct InterfaceIcons {
    static constexpr const char* Coin = "coin";
    static constexpr const char* Gem = "gem";
    static constexpr const char* Lock = "lock";
    static constexpr const char* Settings = "settings";
    static constexpr const char* ChestClosed = "chest_closed";
    static constexpr const char* ChestOpen = "chest_open";
    static constexpr const char* BoosterNinja = "booster_ninja";
    static constexpr const char* BoosterRabbit = "booster_rabbit";
    static constexpr const char* BoosterSpeed = "booster_speed";
    static constexpr const char* Flag = "flag";
    static constexpr const char* MapTree = "map_tree";
    static constexpr const char* Face = "face_worker";
    static constexpr const char* TabCrew = "tab_crew";
    static constexpr const char* TabUpgrades = "tab_upgrades";
    static constexpr const char* TabMap = "tab_map";
    static constexpr const char* TabShop = "tab_shop";
    // The shop's coin offers, from the smallest to the largest.
    static constexpr const char* ShopCoins = "shop_coins";
    static constexpr const char* ShopGold = "shop_gold";
    static constexpr std::array<const char*, 3> CoinOffers = {Coin, ShopCoins, ShopGold};

    static constexpr std::array<const char*, 18> All = {Coin,         Gem,         Lock,         Settings,      ChestClosed,
                                                        ChestOpen,    BoosterNinja, BoosterRabbit, BoosterSpeed, Flag,
                                                        MapTree,      Face,        TabCrew,      TabUpgrades,   TabMap,
                                                        TabShop,      ShopCoins,   ShopGold};
};

}  // namespace UI::Styles
