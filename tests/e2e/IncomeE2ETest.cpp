#include "e2e/ConsoleRun.h"
#include "e2e/IncomeSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Testing::ConsoleRun;

namespace {

const Engine::Json& Widget(const Engine::Json& answer, const std::string& path) {
    for (auto& w : answer["widgets"])
        if (w["path"] == path) return w;
    static const Engine::Json none = Engine::Json::object();
    return none;
}

const Engine::Json& Upgrade(const Engine::Json& state, const std::string& id) {
    for (auto& u : state["upgrades"])
        if (u["id"] == id) return u;
    static const Engine::Json none;
    return none;
}

const std::string Vault = "Canvas/VaultPanel/OpenVaultButton";
const std::string Claim = "Canvas/VaultClaimWindow/Panel/NormalButton";
const std::string Bonus = "Canvas/VaultClaimWindow/Panel/BonusButton";
const std::string Shop = "Canvas/TabBar/ShopTab";
const std::string Gift = "Canvas/TabContent/ShopWindow/Scroller/DailyRewardReadyCell/Card/ClaimButton";
const std::string Timer = "Canvas/TabContent/ShopWindow/Scroller/DailyRewardClaimedCell/Card/TimerText";
const std::string Upgrades = "Canvas/TabBar/UpgradesTab";
const std::string UpgradesIcon = "Canvas/TabBar/UpgradesTab/NotificationIcon";
const std::string BuyFirst = "Canvas/TabContent/UpgradesWindow/Scroller/UpgradeCell/Card/UnlockedSection/UpgradeButton";
const std::string Chest = "Canvas/TreasureChest/ChestButton";
const std::string TakeChest = "Canvas/GenericRewardWindow/NextButton";

}  // namespace

// Only ui and click: no cheats.
TEST(IncomeE2E, VaultGiftUpgradeAndChestThroughTheInterface) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    Testing::WriteLevelFiveSave(data, 61);  // exactly the first truck upgrade
    std::vector<std::string> script = {
        "advance 2", "ui", "click " + Upgrades, "advance 1.5", "click " + BuyFirst, "advance 1.5", "state", "ui",  // 0-7
        "clock +360000", "advance 0.1", "state", "click " + Vault, "advance 0.1", "click " + Claim, "advance 0.1",
        "state",  // 8-15
        "clock +360000", "advance 0.1", "state", "click " + Vault, "advance 0.1", "click " + Bonus, "advance 0.1",
        "state",  // 16-23
        "click " + Shop, "advance 0.1", "click " + Gift, "advance 0.1", "state", "ui", "clock +86400", "advance 16",
        "state", "ui",  // 24-33
        "state", "click " + Chest, "advance 0.1", "click " + TakeChest, "advance 0.1", "state", "click " + Chest,
        "clock -86400", "advance 0.1", "state"};  // 34-43
    auto run = ConsoleRun::Play(data, script, "");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    ASSERT_EQ(run.Answers.size(), script.size()) << run.Stderr;
    for (size_t i = 0; i < script.size(); ++i) {
        if (i == 40) continue;  // the second press on the chest, checked below
        EXPECT_TRUE(run.Answers[i].value("ok", false)) << script[i] << ": " << run.Answers[i].dump();
    }
    auto state = [&](size_t i) -> const Engine::Json& { return run.Answers[i]["state"]; };

    // The upgrades tab: the icon showed for a tab never visited; one purchase, effect and price move on.
    EXPECT_TRUE(Widget(run.Answers[1], UpgradesIcon).value("shown", false));
    EXPECT_EQ(Upgrade(state(6), "TruckCapacity")["level"], 2);
    EXPECT_EQ(Upgrade(state(6), "TruckCapacity")["effect"], 5);
    EXPECT_GT(Upgrade(state(6), "TruckCapacity")["price"].get<int>(), 61);
    EXPECT_EQ(state(6)["coins"], 0);
    EXPECT_FALSE(state(6)["flags"]["anyUpgradeAvailable"].get<bool>());
    EXPECT_FALSE(Widget(run.Answers[7], UpgradesIcon).value("shown", false));  // listed only while shown

    // A hundred hours away fill the vault to exactly its capacity; claims pay it and 1.75 times it.
    const auto& full = state(10)["vault"];
    EXPECT_EQ(full["amount"], full["capacity"]);
    const double capacity = full["capacity"].get<double>();
    EXPECT_GT(capacity, 0);
    EXPECT_NEAR(state(15)["coins"].get<double>() - state(10)["coins"].get<double>(), capacity, 0.01);
    EXPECT_LT(state(15)["vault"]["amount"].get<double>(), 1);
    EXPECT_NEAR(state(23)["coins"].get<double>() - state(18)["coins"].get<double>(), capacity * 1.75, 0.01);

    // The daily gift: taken, counted down, ready again a day later.
    EXPECT_EQ(state(28)["gems"].get<double>() - state(23)["gems"].get<double>(), 20);
    EXPECT_FALSE(state(28)["dailyReward"]["ready"].get<bool>());
    EXPECT_NEAR(state(28)["dailyReward"]["remaining"].get<double>(), 86400, 2);
    // The clock starts at the wall clock's fraction of a second: the claim and the display may
    // straddle a whole second, which the countdown (whole seconds, minutes rounded down) shows.
    const std::string countdown = Widget(run.Answers[29], Timer)["text"];
    EXPECT_TRUE(countdown == "24h 0m" || countdown == "23h 59m") << countdown;
    EXPECT_TRUE(state(32)["dailyReward"]["ready"].get<bool>());
    EXPECT_TRUE(Widget(run.Answers[33], Gift).value("interactable", false));

    // The chest of the last completed sub-level opens once.
    EXPECT_EQ(state(34)["chest"]["state"], "Open");
    EXPECT_EQ(state(34)["chest"]["text"], "Open chest");
    EXPECT_NEAR(state(39)["coins"].get<double>() - state(34)["coins"].get<double>(), 300, 0.01);
    EXPECT_EQ(state(39)["chest"]["state"], "Closed");
    EXPECT_EQ(state(39)["chest"]["text"], "Complete 1-4");
    EXPECT_FALSE(run.Answers[40].value("ok", true));  // shut: the click is refused

    // A clock set back a day leaves the vault as it was.
    EXPECT_GE(state(43)["vault"]["amount"].get<double>(), state(39)["vault"]["amount"].get<double>());
}

// The second run starts its clock at the real time again, behind the first run's moved clock.
TEST(IncomeE2E, TheVaultSurvivesARestartWhoseClockIsBehind) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    Testing::WriteLevelFiveSave(data, 0);
    auto first = ConsoleRun::Play(data, {"advance 1", "clock +300", "advance 0.1", "state"}, "");
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    const double before = first.LastState()->at("vault")["amount"].get<double>();
    EXPECT_NEAR(before, 37.625, 0.3);  // 0.125 coins/s for five minutes and a second
    auto second = ConsoleRun::Play(data, {"state"}, "");
    ASSERT_EQ(second.ExitCode, 0) << second.Stderr;
    EXPECT_NEAR(second.LastState()->at("vault")["amount"].get<double>(), before, 0.1);
}
