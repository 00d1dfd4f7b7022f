/*
 * Checks how completed sub-levels turn into a coin rate, how the vault fills at that rate by the
 * wall clock, and how the panel and claim window show and pay it out. The service writes the rate
 * and the stored amount into the shared vault record, and the panel and window follow that record
 * as it changes. Tests either let frames run the first fill or call Fill with a chosen time. A
 * service has to do one fill before times mean anything, because on a new record that fill just
 * sets the starting timestamp.
 */
#include "game/services/passiveincome/PassiveIncomeService.h"
#include "game/content/GameContent.h"
#include "game/services/season/SeasonModel.h"
#include "game/ui/income/IncomeFixture.h"
#include "game/ui/vault/VaultClaimWindow.h"
#include "game/ui/vault/VaultPanel.h"
#include "game/ui/vault/VaultPrefabs.h"
#include "game/ui/windows/ToastMessage.h"
#include "engine/ui/RectTransform.h"
#include "engine/reactive/AllocationCounter.h"

#include <cmath>
#include <limits>

using Services::PassiveIncome::PassiveIncomeService;
using UI::Windows::Other::VaultClaimWindow;
using UI::Windows::Other::VaultPanel;

namespace {

struct PassiveIncomeTest : Testing::IncomeFixture {
    PassiveIncomeService* service = nullptr;

    PassiveIncomeTest() {
        MakeManager();
        for (auto* s : {&Sub(1, 1), &Sub(1, 2), &Sub(1, 3), &Sub(2, 1), &Sub(2, 2), &Sub(2, 3)})
            s->PassiveIncomePerSecond = 0.5f;
    }
    // Leaves Season and CompanyModel unset, so these tests get neither a season bonus nor an
    // unlock level. Tests about those two fill in a Setup of their own.
    PassiveIncomeService& MakeService() {
        PassiveIncomeService::Setup s;
        s.PassiveIncomeData = &vault;
        s.AllMapLevels = &map;
        s.LevelProgressService = &progress;
        s.PassiveIncomeBoost = &boost;
        s.VaultCapacity = &vaultCapacity;
        s.NormalCurrency = &coins;
        service = &rt.CreateObject("Services").AddComponent<PassiveIncomeService>(s);
        return *service;
    }
    double Rate() const { return vault.PassiveIncomePerSecond.Value(); }
};

TEST_F(PassiveIncomeTest, RateCountsEachLevelUpToItsFirstOpenSubLevelTimesTheBoost) {
    MakeService();
    Frames(1);
    EXPECT_EQ(Rate(), 0);
    Complete(1, 1);
    EXPECT_DOUBLE_EQ(Rate(), 1);  // 0.5 coins/s doubled
    // 2-2 done while 2-1 is open earns nothing yet.
    progress.CompleteSubLevel(Sub(2, 2));
    EXPECT_DOUBLE_EQ(Rate(), 1);
    Complete(1, 2);
    // Two sub-levels at 0.5 make 1, doubled to 2. The boost's second level then doubles that to 4
    // with no frame in between.
    EXPECT_DOUBLE_EQ(Rate(), 2);
    boost.Level.SetValue(2);  // a bought boost counts at once
    EXPECT_DOUBLE_EQ(Rate(), 4);
}

TEST_F(PassiveIncomeTest, TheSeasonsBonusMultipliesTheRateAndFollowsANewSeason) {
    auto& season = assets.Create<Services::Season::SeasonModel>("SeasonModel");
    season.Advance();  // season 2: x1.25
    Complete(1, 1);
    PassiveIncomeService::Setup setup;
    setup.PassiveIncomeData = &vault;
    setup.AllMapLevels = &map;
    setup.LevelProgressService = &progress;
    setup.PassiveIncomeBoost = &boost;
    setup.VaultCapacity = &vaultCapacity;
    setup.Season = &season;
    rt.CreateObject("Services").AddComponent<PassiveIncomeService>(setup);
    Frames(1);
    // 0.5 doubled is 1, times 1.25 for the season. The next Advance must reach the rate without a
    // frame.
    EXPECT_DOUBLE_EQ(Rate(), 1.25);
    season.Advance();
    EXPECT_DOUBLE_EQ(Rate(), 1.5);
}

TEST_F(PassiveIncomeTest, TheVaultFillsByTheWallClockUpToTwiceTheCapacityEffect) {
    Complete(1, 1);
    Complete(1, 2);  // 2 coins/s
    auto& s = MakeService();
    Frames(1);  // the first fill only starts the clock
    EXPECT_TRUE(vault.IsInitialized);
    EXPECT_EQ(vault.VaultAmount.Value(), 0);
    EXPECT_DOUBLE_EQ(vault.LastIncomeTimestamp, rt.Clock().Now());
    const double t = rt.Clock().Now();
    s.Fill(t + 100);
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 200);
    s.Fill(t + 700);  // ten minutes at 2/s would be 1200; the vault holds 2 x 500
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 1000);
    // What overflowed is lost and not kept for later: the raised capacity lets in just the next
    // 100 s at 2/s, so 1000 becomes 1200. Had the lost 400 been owed, it would be 1600.
    vaultCapacity.Level.SetValue(2);
    s.Fill(t + 800);
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 1200);
    vault.VaultAmount.SetValue(5000);  // above the capacity: cut down to it
    // No time has passed since the last fill, so this shows that the cut to 2 x 1000 happens even
    // when nothing is earned.
    s.Fill(t + 800);
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 2000);
}

TEST_F(PassiveIncomeTest, AClockSetBackNeverTakesCoinsNorPaysTheSameTimeTwice) {
    Complete(1, 1);  // 1 coin/s
    auto& s = MakeService();
    Frames(1);
    const double t = vault.LastIncomeTimestamp;
    s.Fill(t + 100);
    ASSERT_DOUBLE_EQ(vault.VaultAmount.Value(), 100);
    // A day back must neither subtract coins nor move the timestamp. If the timestamp followed the
    // clock back, the later return to t + 100 would pay that whole day a second time.
    s.Fill(t - 86400);
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 100);
    EXPECT_DOUBLE_EQ(vault.LastIncomeTimestamp, t + 100);  // the latest time seen stays
    s.Fill(t - 86400 + 10);
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 100);
    s.Fill(t + 100);  // forward again to where it was: that time was paid already
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 100);
    s.Fill(t + 110);  // only time past the latest pays
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 110);
    // NaN compares false with everything, so a guard of the form `elapsed <= 0` would let it
    // through and spoil the amount.
    s.Fill(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 110);
}

TEST_F(PassiveIncomeTest, TheVaultIsShutBelowItsUnlockLevel) {
    Complete(1, 1);  // 1 coin/s
    company.Level.SetValue(4);
    auto& panel = UI::Windows::Other::BuildVaultPanel(*canvas, UI::Windows::Other::VaultReferences::From(Content::GameContent::FromAssets(assets)));
    PassiveIncomeService::Setup setup;
    setup.PassiveIncomeData = &vault;
    setup.AllMapLevels = &map;
    setup.LevelProgressService = &progress;
    // No boost is set, yet ten seconds pay 10 coins below. The doubling of 0.5 to 1 coin/s
    // therefore does not come from the boost.
    setup.VaultCapacity = &vaultCapacity;
    setup.CompanyModel = &company;
    auto& s = rt.CreateObject("Services").AddComponent<PassiveIncomeService>(setup);
    Frames(1);
    const double t = vault.LastIncomeTimestamp;
    s.Fill(t + 100);
    EXPECT_EQ(vault.VaultAmount.Value(), 0);  // the clock runs, nothing comes in
    auto* button = ButtonNamed(panel, "OpenVaultButton");
    auto* overlay = ChildNamed(panel, "LockedOverlay");
    ASSERT_TRUE(button && overlay);
    auto label = [&] { return button->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true)->Value; };
    EXPECT_FALSE(button->Interactable);
    EXPECT_EQ(label(), "Level 5");
    EXPECT_TRUE(overlay->IsActiveSelf());
    EXPECT_EQ(overlay->GetComponentInChildren<Engine::UI::Text>(true)->Value, "The vault opens at\ncompany level 5");

    // The locked fill moved the timestamp to t + 100, so the next one pays 10 s and not 110. The
    // panel was built while locked and must unlock by itself.
    company.Level.SetValue(5);
    s.Fill(t + 110);  // from the level on, and not for the time before
    EXPECT_DOUBLE_EQ(vault.VaultAmount.Value(), 10);
    EXPECT_TRUE(button->Interactable);
    EXPECT_EQ(label(), "Open vault");
    EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(PassiveIncomeTest, AStartAfterMoreThanFiveMinutesAwaySaysWhatTheVaultGainedOnce) {
    Complete(1, 1);
    // A record that is not initialized would only have its clock started, with no gain to report.
    // Being away 7500 s at 1 coin/s would bring 7500 coins, but the capacity of 1000 caps it,
    // shown as "1K".
    vault.IsInitialized = true;
    vault.LastIncomeTimestamp = rt.Clock().Now() - 2 * 3600 - 5 * 60;
    MakeService();
    Frames(2);
    ASSERT_TRUE(service->FirstFillReport());
    EXPECT_NEAR(service->FirstFillReport()->Coins, 1000, 1e-9);  // capped
    auto* toast = manager->FindOpenWindow<UI::Windows::ToastMessage>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(TextOf(*toast, "MessageText"), "While you were away for 2h 5m the vault gained 1K <c>");
    // Minutes are cut down: 299 s is 4 min 59 s and reads 4m. The five-minute limit is not applied
    // by this function, which words shorter absences as well.
    EXPECT_EQ(PassiveIncomeService::AwayText({299, 3}, "<c>"), "While you were away for 0h 4m the vault gained 3 <c>");
}

TEST_F(PassiveIncomeTest, ShortAbsencesAndEmptyGainsSayNothing) {
    vault.IsInitialized = true;
    // An hour is well over the five-minute limit, so it is the zero gain that keeps the toast
    // away.
    vault.LastIncomeTimestamp = rt.Clock().Now() - 3600;  // no sub-level completed: nothing gained
    MakeService();
    Frames(2);
    EXPECT_EQ(manager->FindOpenWindow<UI::Windows::ToastMessage>(), nullptr);
}

TEST_F(PassiveIncomeTest, TheRecordKeepsItsFieldNamesAndRefusesBrokenAmounts) {
    vault.IsInitialized = true;
    vault.VaultAmount.SetValue(12.5);
    vault.LastIncomeTimestamp = 1700000000.25;
    // The spelling "Initilized" is part of the saved format. Correcting it on one side would leave
    // existing records unread.
    EXPECT_EQ(vault.GetStringValue(), R"({"Initilized":true,"VaultAmount":12.5,"LastIncomeTimestamp":1700000000.25})");
    vault.ResetToDefaultValue();
    vault.SetStringValue(R"({"Initilized":true,"VaultAmount":40,"LastIncomeTimestamp":5})");
    EXPECT_TRUE(vault.IsInitialized);
    EXPECT_EQ(vault.VaultAmount.Value(), 40);
    // Covers a negative amount, a number too large for a double, an array in place of an object
    // and a cut-off text. A refused record must leave the old amount of 40 in place, so values are
    // checked before they are stored.
    for (const char* bad : {R"({"VaultAmount":-1})", R"({"VaultAmount":1e999})", "[1]", "{"}) {
        EXPECT_THROW(vault.SetStringValue(bad), Engine::JsonError) << bad;
        EXPECT_EQ(vault.VaultAmount.Value(), 40) << bad;
    }
}

TEST_F(PassiveIncomeTest, PanelAndWindowTextsFollowTheVault) {
    EXPECT_EQ(VaultPanel::IncomeText(1, coins), "Passive income: <color=#FFD34D>3.6K<c></color>/h");
    EXPECT_EQ(VaultPanel::StoredText(400, 1000, coins, false), "Vault: <color=#FFD34D>400 / 1K<c>");
    EXPECT_EQ(VaultPanel::StoredText(400, 1000, coins, true), "Vault: <color=#FFD34D>400 / 1K <c>");

    auto* window = manager->OpenWindow<VaultClaimWindow>();
    ASSERT_NE(window, nullptr);
    vault.VaultAmount.SetValue(400);
    window->Init();
    auto* panel = ChildNamed(*window, "Panel");
    ASSERT_NE(panel, nullptr);
    auto* stored = ChildNamed(*panel->GetComponent<Engine::UI::RectTransform>(), "StoredText");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetComponent<Engine::UI::Text>()->Value, "Vault: <color=#FFD34D>400 / 1K <c>");
    vault.VaultAmount.SetValue(100);  // follows while open
    EXPECT_EQ(stored->GetComponent<Engine::UI::Text>()->Value, "Vault: <color=#FFD34D>100 / 1K <c>");
}

TEST_F(PassiveIncomeTest, ThePanelShowsTheVaultAsItChangesInTheShortFormat) {
    auto& panel = UI::Windows::Other::BuildVaultPanel(
        *canvas, UI::Windows::Other::VaultReferences::From(Content::GameContent::FromAssets(assets)));
    Frames(1);
    auto text = [&] { return TextOf(panel, "VaultStoredText"); };
    struct Case {
        double vault;
        const char* shown;
    };
    // Below 1000 the amount is rounded to a whole number, from there on to at most two decimals of
    // K with trailing zeros dropped: 1236 gives 1.24K and 104500 gives 104.5K. The unrounded value
    // picks the form, so 999.6 still counts as below 1000 and reads "1,000". Going from 3.2 to 3.4
    // changes the value but not the text.
    for (Case c : {Case{3.2, "3 / 1K"}, Case{3.4, "3 / 1K"}, Case{3.6, "4 / 1K"}, Case{999.6, "1,000 / 1K"},
                   Case{1234, "1.23K / 1K"}, Case{1236, "1.24K / 1K"}, Case{12250, "12.25K / 1K"},
                   Case{12340, "12.34K / 1K"}, Case{104500, "104.5K / 1K"}, Case{104750, "104.75K / 1K"},
                   Case{0, "0 / 1K"}}) {
        vault.VaultAmount.SetValue(c.vault);
        EXPECT_EQ(text(), std::string("Vault: <color=#FFD34D>") + c.shown + "<c>") << c.vault;
    }
    vaultCapacity.Level.SetValue(2);
    EXPECT_EQ(text(), "Vault: <color=#FFD34D>0 / 2K<c>");
}

TEST_F(PassiveIncomeTest, AVaultThatMovesWithoutChangingItsTextCostsNoHeap) {
    auto& panel = UI::Windows::Other::BuildVaultPanel(*canvas, UI::Windows::Other::VaultReferences::From(Content::GameContent::FromAssets(assets)));
    Frames(1);
    vault.VaultAmount.SetValue(12340);
    // Counting starts after the text was set to 12.34K, so that change is left out. The largest
    // value in the loop is 12343.99, still short of 12345 where the second decimal would turn. The
    // count is read before TextOf, which may allocate for its returned string.
    Engine::Testing::AllocationGuard guard;
    for (int i = 1; i < 400; ++i) vault.VaultAmount.SetValue(12340 + i * 0.01);  // "12.34K" all along
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_EQ(TextOf(panel, "VaultStoredText"), "Vault: <color=#FFD34D>12.34K / 1K<c>");
}

TEST_F(PassiveIncomeTest, ClaimsPayTheVaultOrThreeQuartersMoreAndEmptyIt) {
    struct Case {
        const char* button;
        double paid;
    };
    for (Case c : {Case{"NormalButton", 400}, Case{"BonusButton", 700}}) {
        SCOPED_TRACE(c.button);
        // Both amounts are reset per case, since the previous claim emptied the vault and raised
        // the coins. Starting from 10 shows that a claim adds to the balance: 410 for the plain
        // button and 10 + 400 * 1.75 = 710 for the bonus.
        coins.Amount.SetValue(10);
        vault.VaultAmount.SetValue(400);
        auto* window = manager->OpenWindow<VaultClaimWindow>();
        ASSERT_NE(window, nullptr);
        window->Init();
        auto* button = ButtonNamed(*ChildNamed(*window, "Panel")->GetComponent<Engine::UI::RectTransform>(), c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Click());
        EXPECT_DOUBLE_EQ(coins.Amount.Value(), 10 + c.paid);
        EXPECT_EQ(vault.VaultAmount.Value(), 0);
        EXPECT_EQ(manager->FindOpenWindow<VaultClaimWindow>(), nullptr);
    }
}

TEST_F(PassiveIncomeTest, TheBonusButtonFollowsTheSwitchAsItWasAtInit) {
    bonusOffers.SetCurrentValue(false);
    auto* window = manager->OpenWindow<VaultClaimWindow>();
    window->Init();
    auto& panel = *ChildNamed(*window, "Panel")->GetComponent<Engine::UI::RectTransform>();
    EXPECT_FALSE(ButtonNamed(panel, "BonusButton")->IsUsable());
    bonusOffers.SetCurrentValue(true);  // not read again while open
    EXPECT_FALSE(ButtonNamed(panel, "BonusButton")->IsUsable());
    // A second Init on the same open window reads the switch afresh.
    window->Init();
    EXPECT_TRUE(ButtonNamed(panel, "BonusButton")->IsUsable());
}

}  // namespace
