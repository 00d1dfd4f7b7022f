// The income windows as a player uses them: the real game in a window on a private X server,
// pressed with real X pointer events (xdotool) where `ui` says each button is drawn, checked
// through the console the window reads between frames.
#include "e2e/IncomeSave.h"
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Testing::WindowGame;

bool HasWindow(const Engine::Json& s, const std::string& kind) {
    for (auto& w : s["windows"])
        if (w["kind"] == kind) return true;
    return false;
}
int UpgradeLevel(const Engine::Json& s, const std::string& id) {
    for (auto& u : s["upgrades"])
        if (u["id"] == id) return u["level"].get<int>();
    return 0;
}

}  // namespace

TEST(IncomeRealInputE2E, VaultShopUpgradesAndChestPressedWhereTheyAreDrawn) {
    if (std::string why; !Testing::CanRun(why)) GTEST_SKIP() << why;
    Testing::TempDir tmp;
    auto data = tmp / "data";
    Testing::WriteLevelFiveSave(data, 1000);
    WindowGame game;
    auto problem = WindowGame::StartGame(game, data, "1280x720", tmp / "shot.png");
    ASSERT_FALSE(problem) << *problem;

    // A hundred hours away fill the vault (once its clock has started); its window's claim button pays it.
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["subLevel"].is_object(); }, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.Send("clock +360000");
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["vault"]["amount"] == s["vault"]["capacity"]; }));
    const double coins = game.State()["coins"].get<double>();
    ASSERT_TRUE(game.Click("Canvas/VaultPanel/OpenVaultButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "VaultClaimWindow"); }));
    ASSERT_TRUE(game.Click("Canvas/VaultClaimWindow/Panel/NormalButton"));
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json& s) { return s["coins"].get<double>() >= coins + 200; }));

    // The shop's daily gift.
    const double gems = game.State()["gems"].get<double>();
    ASSERT_TRUE(game.Click("Canvas/TabBar/ShopTab"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(game.Click("Canvas/TabContent/ShopWindow/Scroller/DailyRewardReadyCell/Card/ClaimButton"));
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json& s) { return s["gems"].get<double>() == gems + 20; }));

    // The first upgrade of the upgrades tab.
    ASSERT_TRUE(game.Click("Canvas/TabBar/UpgradesTab"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(game.Click("Canvas/TabContent/UpgradesWindow/Scroller/UpgradeCell/Card/UnlockedSection/UpgradeButton"));
    EXPECT_TRUE(game.WaitFor([](const Engine::Json& s) { return UpgradeLevel(s, "TruckCapacity") == 2; }));

    // The chest, once the tab is hidden again.
    ASSERT_TRUE(game.Click("Canvas/TabBar/UpgradesTab"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(game.Click("Canvas/TreasureChest/ChestButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "GenericRewardWindow"); }));
    ASSERT_TRUE(game.Click("Canvas/GenericRewardWindow/NextButton"));
    EXPECT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["chest"]["state"] == "Closed"; }));
    game.Quit();
}
