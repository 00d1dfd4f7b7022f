/*
 * Loads a stored save into the real game content and checks it from three sides: the raw entries
 * against the items that read them, the values the game objects then hold, and the level scene
 * rebuilt from its own file. The fixture copies the stored files to a temporary folder, makes that
 * the runtime's data folder and loads through the persistors, so each test begins with the save
 * already read. Saving writes to the copy, and the stored files are only read.
 */
#include "engine/Runtime.h"
#include "engine/core/Json.h"
#include "game/boot/GameScenes.h"
#include "game/content/GameContent.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/Lumberjack.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/DoubleCompanyAttribute.h"
#include "game/services/companyattributes/IntCompanyAttribute.h"
#include "game/services/dailyreward/DailyRewardModel.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/services/passiveincome/PassiveIncomeData.h"
#include "game/services/season/SeasonModel.h"
#include "game/services/statistics/StatisticsModel.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"
#include "game/variables/VariablePersistor.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The type argument says which kind of attribute the upgrade drives, so Upgrade() is called with
// the matching type. The tests use these references only to read each upgrade's level.
const Content::UpgradeRef<Services::CompanyAttributes::IntCompanyAttribute> TruckCapacityUpgrade{"TruckCapacity"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> TruckSpeedUpgrade{"TruckSpeed"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> PricePerLogUpgrade{"PricePerLog"};
const Content::UpgradeRef<Services::CompanyAttributes::IntCompanyAttribute> CrewSizeUpgrade{"CrewSize"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> VaultCapacityUpgrade{"VaultCapacity"};
const Content::UpgradeRef<Services::CompanyAttributes::DoubleCompanyAttribute> PassiveIncomeUpgrade{"PassiveIncome"};

const std::filesystem::path GoldenDir = std::filesystem::path(TIMBERCREW_SOURCE_DIR) / "tests" / "golden" / "save";

// The save's entries in their order, by key.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& saveText) {
    // A vector, not a map, because the order of the entries is compared later and a repeated key
    // must still count.
    std::vector<std::pair<std::string, std::string>> entries;
    // A malformed text, a missing member or a value that is not a string throws here, which fails
    // the test instead of giving a shortened list.
    const Engine::Json save = Engine::Json::parse(saveText);
    for (const auto& item : save.at("Items"))
        entries.emplace_back(item.at("Key").get<std::string>(), item.at("Value").get<std::string>());
    return entries;
}

// An entry's value as it reads: a record by its members, anything else by its text.
Engine::Json Reading(const std::string& value) {
    // With exceptions off, text that is not JSON, such as c1-s1, gives a discarded value. That is
    // not an object, so the raw text is used.
    Engine::Json json = Engine::Json::parse(value, nullptr, false);
    // Two records are equal even if their white space differs. Numbers and flags are compared as
    // text, so 2 and 2.0 count as different: a changed number format is noticed.
    return json.is_object() ? json : Engine::Json(value);
}

// The starting state shared by the tests below: the stored save, loaded into content that belongs
// to this test's own runtime.
struct GoldenSave : ::testing::Test {
    // Declared before the runtime and so destroyed after it: the folder object outlives the
    // runtime that has it as its data folder.
    Testing::TempDir dir;
    Engine::Runtime rt;
    Content::GameContent content;

    // The order matters: the files must be in place and the data folder set before any persistor
    // loads, and the persistors exist only once the content is loaded.
    void SetUp() override {
        for (const auto& file : std::filesystem::directory_iterator(GoldenDir))
            if (file.path().filename() != "README.md") std::filesystem::copy(file.path(), dir / file.path().filename());
        rt.SetDataFolder(dir.Path());
        content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, rt.Assets());
        rt.Assets().EnableAll();
        for (auto* persistor : content.Persistors) persistor->Load();
    }
};

}  // namespace

// tests/golden/save holds a save written by the game (its README says how): every later build
// must read it the same. A key or a member renamed in one place, a format changed or an entry
// no longer read fails here.
TEST_F(GoldenSave, EveryEntryIsReadUnderItsKeyAndWrittenBackTheSame) {
    // Read from the stored folder, not from the copy, so the comparison does not depend on what
    // the test writes.
    const auto golden = Entries(Testing::ReadFile(GoldenDir / "timbercrew.save"));
    // Works as a checklist: each entry is struck off when an item claims it, and whatever is left
    // at the end has no reader.
    std::map<std::string, std::string> byKey(golden.begin(), golden.end());
    size_t items = 0;
    for (auto* persistor : content.Persistors)
        for (auto* item : persistor->TestOnly_GetItems()) {
            ++items;
            const std::string key = item->GetKey();
            std::string written;
            item->WriteKey(written);
            // GetKey and WriteKey can be overridden separately, so an item could otherwise look
            // for its entry under one key and save it under another.
            EXPECT_EQ(written, key) << "read and written under two keys";
            auto it = byKey.find(key);
            if (it == byKey.end()) {
                ADD_FAILURE() << "no entry \"" << key << "\" in the golden save";
                // Goes on to the next item, so one run names every missing key instead of stopping
                // at the first.
                continue;
            }
            EXPECT_EQ(Reading(item->GetStringValue()), Reading(it->second)) << key;
            // Once struck off, the entry cannot be claimed again: a second item with the same key
            // is reported as having no entry.
            byKey.erase(it);
        }
    // Counts items whether or not they found an entry, and golden entries including repeated keys,
    // which the map would have merged.
    EXPECT_EQ(items, golden.size());
    for (const auto& [key, value] : byKey) ADD_FAILURE() << "the golden entry \"" << key << "\" is read by nobody";

    // Written again, the save holds the same keys in the same order.
    for (auto* persistor : content.Persistors) ASSERT_TRUE(persistor->Save()) << persistor->LastSaveError();
    const auto again = Entries(Testing::ReadFile(dir / "timbercrew.save"));
    // Must stop the test on a mismatch, because the loop indexes both lists by the same position.
    ASSERT_EQ(again.size(), golden.size());
    // Only keys are compared here; the values were already compared item by item above.
    for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(again[i].first, golden[i].first) << i;
}

// The same save through the game's own objects: the text read back above is the state the
// game plays with, not an echo.
TEST_F(GoldenSave, TheGameHoldsWhatTheSaveSays) {
    EXPECT_FALSE(content.Variables.MusicOn->CurrentValue());
    EXPECT_FALSE(content.Variables.SfxOn->CurrentValue());
    EXPECT_TRUE(content.Variables.ContinueByItself->CurrentValue());
    EXPECT_EQ(content.Variables.NumberNotation->CurrentValue(), 2);  // engineering
    EXPECT_EQ(content.Variables.InterfaceScale->CurrentValue(), 125);
    EXPECT_DOUBLE_EQ(content.Statistics->Values.CoinsEarned, 91234.5);
    EXPECT_DOUBLE_EQ(content.Statistics->Values.GemsSpent, 40);
    EXPECT_DOUBLE_EQ(content.Statistics->Values.PlayTimeSeconds, 5432.25);
    EXPECT_DOUBLE_EQ(content.Statistics->Values.BestIncomePerHour, 1840);
    EXPECT_EQ(content.Variables.FirstTimeHintStep->CurrentValue(), 2);  // the truck's step
    EXPECT_EQ(content.Season->Season.Value(), 2);
    EXPECT_DOUBLE_EQ(content.Season->IncomeMultiplier.Value(), 1.25);
    EXPECT_TRUE(content.Variables.TermsAccepted->CurrentValue());
    EXPECT_FALSE(content.Variables.BonusOffersEnabled->CurrentValue());
    EXPECT_TRUE(content.Variables.AnyLumberjackHired->CurrentValue());
    EXPECT_EQ(content.Variables.SelectedSorting->CurrentValue(), 2);
    EXPECT_EQ(content.Variables.LastLevelRewarded->CurrentValue(), "c1-s1");

    EXPECT_NEAR(content.Coins->Amount.Value(), 50035.76, 0.01);
    EXPECT_EQ(content.Gems->Amount.Value(), 80);
    EXPECT_EQ(content.Company->Level.Value(), 6);
    EXPECT_EQ(content.Company->CurrentXp.Value(), 11);
    EXPECT_EQ(content.Upgrade(TruckCapacityUpgrade)->Level.Value(), 3);
    EXPECT_EQ(content.Upgrade(TruckSpeedUpgrade)->Level.Value(), 2);
    EXPECT_EQ(content.Upgrade(PricePerLogUpgrade)->Level.Value(), 2);
    EXPECT_EQ(content.Upgrade(CrewSizeUpgrade)->Level.Value(), 2);
    EXPECT_EQ(content.Upgrade(VaultCapacityUpgrade)->Level.Value(), 2);
    EXPECT_EQ(content.Upgrade(PassiveIncomeUpgrade)->Level.Value(), 2);

    // These two stop the test when a size is wrong, since the lines below index the lists
    // directly. They also check position: Fern and Samurai must come back second and third, not
    // merely be present.
    ASSERT_EQ(content.Workforce->ActiveLumberjacks.size(), 3u);
    ASSERT_EQ(content.Workforce->InactiveLumberjacks.size(), 1u);
    EXPECT_EQ(content.Workforce->ActiveLumberjacks[1]->Name.Value(), "Fern");
    EXPECT_EQ(content.Workforce->ActiveLumberjacks[2]->Name.Value(), "Samurai");
    EXPECT_EQ(content.Workforce->InactiveLumberjacks[0]->Name.Value(), "Calder");
    EXPECT_TRUE(content.Workforce->PremiumWorkerPurchased.Value());

    // The service answers with the same id that the LastLevelRewarded variable is expected to hold
    // above.
    EXPECT_EQ(content.LevelProgress->UnrewardedSubLevelId(), "c1-s1");
    // Needs a map with at least one chapter of two or more sub-levels, as front() and the indexes
    // are not checked.
    const Data::MapLevel& chapter = *content.Map->Levels.front();
    EXPECT_EQ(content.LevelProgress->GetSubLevelProgressState(*chapter.SubLevels[0]), Services::LevelProgress::LevelProgressState::Completed);
    // Any state but Completed will do. This is the sub-level that the level file test opens.
    EXPECT_NE(content.LevelProgress->GetSubLevelProgressState(*chapter.SubLevels[1]), Services::LevelProgress::LevelProgressState::Completed);
    EXPECT_TRUE(content.Storage->HasFlag("hint_hire_lumberjacks"));
    EXPECT_NEAR(content.PassiveIncome->VaultAmount.Value(), 7.237, 0.001);
    EXPECT_EQ(content.DailyReward->LastClaimedTimestamp.Value(), 1799086827);
}

// The golden level file of the sub-level played when the save was written: its trees, trunk,
// logs and storage come back as they were.
TEST_F(GoldenSave, TheLevelFileOfTheOpenSubLevelLoadsAsItWasLeft) {
    // Scenes have to be registered before they can be loaded by name; the shared logic is loaded
    // ahead of the sub-level's own scene.
    Boot::RegisterGameScenes(rt, content);
    rt.Scenes().LoadScene("SharedLevelLogic");
    rt.Scenes().LoadScene(content.Map->Levels[0]->SubLevels[1]->SceneName);
    // Everything below is read after one frame has run, not straight after the load.
    rt.Step(1.0 / 60);
    const Gameplay::Model::LevelModel& level = *content.Level.Level;
    // Keyed by tree id, so the checks do not depend on the order in which the level lists its
    // trees.
    std::map<int, float> health;
    for (const auto* tree : level.Trees()) health[tree->Id] = tree->CurrentHealth.Value();
    // Felled trees count too: tree 1 has no health left, yet it is one of the 14.
    ASSERT_EQ(health.size(), 14u);
    EXPECT_FLOAT_EQ(health[2], 5.0f);
    EXPECT_FLOAT_EQ(health[4], 5.0f);
    EXPECT_NEAR(health[6], 11.6f, 1e-4f);
    // At most zero rather than exactly zero, as the last blow may take more than was left. The
    // same tree turns up below as the origin of logs.
    EXPECT_LE(health[1], 0.0f);
    ASSERT_EQ(level.ChoppedTrees().size(), 1u);
    EXPECT_EQ(level.ChoppedTrees()[0]->OriginalTree()->Id, 12);
    // A set drops order and repeats, so this tells which trees have logs lying about, not how many
    // logs each one has.
    std::set<int> logs;
    for (const auto* log : level.TruncatedTrees()) logs.insert(log->OriginalTree()->Id);
    EXPECT_EQ(logs, (std::set<int>{1, 5, 10, 13}));
    auto* storage = rt.Scenes().FindObjectOfType<Gameplay::View::DropSpaces::LogStorage>();
    // Stops here if the scenes hold no storage, because the next check goes through the pointer.
    ASSERT_NE(storage, nullptr);
    // One log stored and one in the machine, which comes back processed.
    EXPECT_EQ(storage->LogsStored.Value(), 2);
}
