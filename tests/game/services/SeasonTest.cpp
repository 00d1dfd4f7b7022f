/*
 * Checks the season counter with its income bonus, and the new season that starts the map and
 * company over. The first test works on a bare SeasonModel and its saved text. The others load the
 * real game content into a runtime with a temporary data folder and a simulated clock. The main
 * one moves models away from their start, calls Begin, and then checks both what went back and
 * what had to stay.
 */
#include "engine/Runtime.h"
#include "engine/storage/FileStore.h"
#include "game/content/GameContent.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttribute.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/season/NewSeason.h"
#include "game/services/season/SeasonModel.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/StringVariable.h"
#include "game/variables/VariablePersistor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using Services::Season::NewSeason;
using Services::Season::SeasonModel;

namespace {

// Each Advance adds 0.25 to the multiplier, so season 2 has 1.25 and season 3 has 1.5. The bonus
// text drops trailing zeros, while the saved text writes a whole multiplier as 1.0.
TEST(SeasonModel, SavesItsNumberAndBonusAndRefusesNonsense) {
    SeasonModel season;
    EXPECT_EQ(season.Season.Value(), 1);
    EXPECT_DOUBLE_EQ(season.IncomeMultiplier.Value(), 1);
    EXPECT_EQ(season.GetStringValue(), R"({"Season":1,"IncomeMultiplier":1.0})");
    season.Advance();
    EXPECT_EQ(season.BonusText(), "Season 2: income x1.25");
    season.Advance();
    EXPECT_EQ(season.BonusText(), "Season 3: income x1.5");
    const std::string saved = season.GetStringValue();
    EXPECT_EQ(saved, R"({"Season":3,"IncomeMultiplier":1.5})");

    SeasonModel loaded;
    loaded.SetStringValue(saved);
    EXPECT_EQ(loaded.Season.Value(), 3);
    EXPECT_DOUBLE_EQ(loaded.IncomeMultiplier.Value(), 1.5);
    // The texts cover seasons below 1, a bonus below 1, a number too large for a double, a wrong
    // type, an array and cut-off JSON.
    for (const char* bad : {R"({"Season":0,"IncomeMultiplier":1})", R"({"Season":-4,"IncomeMultiplier":1})",
                            R"({"Season":2,"IncomeMultiplier":0.5})", R"({"Season":2,"IncomeMultiplier":1e999})",
                            R"({"Season":"two"})", "[2]", "{"}) {
        EXPECT_THROW(loaded.SetStringValue(bad), Engine::JsonError) << bad;
        // Both values are checked after every refusal. In the row with season 2 and bonus 0.5 the
        // season alone would be valid, so the model must not take over one field before it has
        // accepted the other.
        EXPECT_EQ(loaded.Season.Value(), 3) << bad;
        EXPECT_DOUBLE_EQ(loaded.IncomeMultiplier.Value(), 1.5) << bad;
    }
    loaded.ResetToDefaultValue();
    EXPECT_EQ(loaded.BonusText(), "Season 1: income x1");
}

// The game's content, played to the end of the map by hand: every model away from its start.
struct NewSeasonTest : ::testing::Test {
    // Members are destroyed in reverse order, so the folder outlives the runtime that uses it, and
    // the runtime outlives content and refs, which refer to its assets.
    Testing::TempDir dir;
    Engine::Runtime rt;
    Content::GameContent content;
    UI::Windows::WindowReferences refs;

    // The order counts: the data folder and the clock are in place before the content loads,
    // EnableAll acts on the assets the load has created, and the references are taken from the
    // loaded content.
    void SetUp() override {
        rt.SetDataFolder(dir.Path());
        rt.Clock().UseSimulated(1'800'000'000.0);
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        refs = UI::Windows::WindowReferences::From(content);
    }
    template <typename T>
    T& Asset(const char* name) {
        // Looks the asset up by type and name together. The check is an EXPECT because ASSERT
        // works only in functions that return void.
        T* a = rt.Assets().Find<T>(name);
        EXPECT_NE(a, nullptr) << name;
        return *a;
    }
};

TEST_F(NewSeasonTest, StartsTheMapAndTheCompanyOverAndKeepsGemsSettingsAndTheBonus) {
    ASSERT_TRUE(refs.NewSeason.Season && refs.NewSeason.Map && refs.NewSeason.Upgrades && refs.NewSeason.Workforce);
    for (const Data::MapLevel* level : content.Map->Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            content.LevelProgress->CompleteSubLevel(*sub);
            // Gives every sub-level a file named after its id, so the check after Begin can tell
            // that each one was deleted and had not simply been absent.
            ASSERT_TRUE(rt.Files().WriteTextAtomic(sub->Id + ".json", "{}"));
        }
    // A file that belongs to no sub-level; it shows that Begin does not empty the whole folder.
    ASSERT_TRUE(rt.Files().WriteTextAtomic("keep-me.json", "{}"));
    content.Coins->Amount.SetValue(123456);
    content.Gems->Amount.SetValue(77);
    content.Company->Level.SetValue(30);
    content.Company->CurrentXp.SetValue(500);
    for (auto* upgrade : content.Upgrades->AllAttributes()) upgrade->Level.SetValue(5);
    auto& crew = *content.Workforce;
    // Together with the premium worker below this makes the crew larger than the two workers
    // expected after the reset, so the extra ordinary ones have to go.
    crew.AddActiveLumberjack(crew.StartingLumberjack);
    crew.AddActiveLumberjack(crew.StartingLumberjack);
    crew.PremiumWorkerPurchased.SetValue(true);
    crew.AddPremiumLumberjack();
    content.PassiveIncome->VaultAmount.SetValue(900);
    content.PassiveIncome->IsInitialized = true;
    content.PassiveIncome->LastIncomeTimestamp = 1'800'000'000.0;
    Asset<Korvel::Variables::StringVariable>("LastLevelRewarded").SetCurrentValue("c3-s3");
    Asset<Korvel::Variables::BoolVariable>("MusicOn").SetCurrentValue(false);
    Asset<Korvel::Variables::BoolVariable>("ContinueByItself").SetCurrentValue(true);

    NewSeason reset(refs.NewSeason);
    reset.Begin(rt.Files());

    // The season and its bonus.
    EXPECT_EQ(content.Season->Season.Value(), 2);
    EXPECT_DOUBLE_EQ(content.Season->IncomeMultiplier.Value(), 1.25);
    // What starts over.
    const Data::MapSubLevel* first = content.Map->Levels.front()->SubLevels.front();
    EXPECT_EQ(reset.FirstSubLevel(), first);
    for (const Data::MapLevel* level : content.Map->Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            // Only Completed is ruled out, so the check holds for the first sub-level and for
            // later ones even if their states differ.
            EXPECT_NE(content.LevelProgress->GetSubLevelProgressState(*sub),
                      Services::LevelProgress::LevelProgressState::Completed)
                << sub->Id;
            EXPECT_FALSE(rt.Files().Exists(sub->Id + ".json")) << sub->Id;
        }
    EXPECT_TRUE(rt.Files().Exists("keep-me.json"));  // only the level files go
    // Compared with the configured start amount instead of a fixed number, so a change in the
    // content does not break the test.
    EXPECT_DOUBLE_EQ(content.Coins->Amount.Value(), content.Coins->StartAmount());
    EXPECT_EQ(content.Company->Level.Value(), 1);
    EXPECT_EQ(content.Company->CurrentXp.Value(), 0);
    for (auto* upgrade : content.Upgrades->AllAttributes()) EXPECT_EQ(upgrade->Level.Value(), 1);
    EXPECT_EQ(content.PassiveIncome->VaultAmount.Value(), 0);
    EXPECT_EQ(Asset<Korvel::Variables::StringVariable>("LastLevelRewarded").CurrentValue(), "");
    // The crew: the starting worker and the exclusive one bought with gems (to the reserve when
    // the crew-size upgrade, back at its first level, has no room for it).
    size_t premium = 0;
    // Both lists are counted because the premium worker may land in either. The total of two below
    // also shows that it was neither lost nor duplicated.
    for (const auto* list : {&crew.ActiveLumberjacks, &crew.InactiveLumberjacks})
        for (const auto& w : *list) premium += w->Premium ? 1 : 0;
    EXPECT_EQ(premium, 1u);
    EXPECT_EQ(crew.ActiveLumberjacks.size() + crew.InactiveLumberjacks.size(), 2u);
    EXPECT_EQ(crew.ActiveLumberjacks.front()->Name.Value(), crew.StartingLumberjack.Name);
    // What stays.
    EXPECT_DOUBLE_EQ(content.Gems->Amount.Value(), 77);
    EXPECT_FALSE(Asset<Korvel::Variables::BoolVariable>("MusicOn").CurrentValue());
    EXPECT_TRUE(Asset<Korvel::Variables::BoolVariable>("ContinueByItself").CurrentValue());
    // Only the vault is emptied. The initialized flag and the last income time stay, so passive
    // income carries on from the same moment.
    EXPECT_TRUE(content.PassiveIncome->IsInitialized);
    EXPECT_DOUBLE_EQ(content.PassiveIncome->LastIncomeTimestamp, 1'800'000'000.0);

    // A second new season only raises the bonus further.
    reset.Begin(rt.Files());
    EXPECT_EQ(content.Season->Season.Value(), 3);
    EXPECT_DOUBLE_EQ(content.Season->IncomeMultiplier.Value(), 1.5);
}

TEST_F(NewSeasonTest, TheSeasonIsPartOfTheSave) {
    // Moves the season off its defaults, so the text searched for cannot come from a fresh model.
    content.Season->Advance();
    bool saved = false;
    for (auto* persistor : content.Persistors) {
        const std::string text = persistor->GetStringValue();
        // The season's own JSON sits as a string inside the persistor's JSON, which is why the
        // quotes searched for carry backslashes. One persistor holding it is enough.
        saved = saved || (text.find("\"Season\"") != std::string::npos &&
                          text.find(R"({\"Season\":2,\"IncomeMultiplier\":1.25})") != std::string::npos);
    }
    EXPECT_TRUE(saved);
}

}  // namespace
