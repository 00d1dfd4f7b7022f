/*
 * Checks how variable definitions in JSON become typed assets in a registry. Each test hands
 * Content::LoadVariables a parsed root, from the game's own variables.json or from text written in
 * the test, and then looks the results up by type and name. The game's file is pinned by names,
 * defaults and total count, while the inline texts cover the field types, the rejected inputs and
 * a name clash. The one test that enables variables also resets VariablesUpdatedHandler at both
 * ends, because its handlers are reached through static calls and not through the registry.
 */
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/VariablesContent.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/ServicesInit.h"
#include "game/variables/StringVariable.h"
#include "game/variables/VariablesUpdatedHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace Korvel::Variables;

namespace {
// The text is parsed under the name "variables.json", which is why the broken cases below can
// expect that name in the error message.
void LoadText(const std::string& text, Engine::AssetRegistry& assets) {
    Content::ContentFile file = Content::ContentFile::FromText("variables.json", text);
    Content::LoadVariables(file.Root(), assets);
}
}  // namespace

TEST(VariablesContent, TheGamesFileMakesEveryVariableDisabled) {
    // Handlers left over from an earlier test in the same process would spoil the exact
    // HandlerCount check near the end.
    VariablesUpdatedHandler::ResetForTests();
    Engine::AssetRegistry assets;
    auto file = Content::ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "variables.json");
    Content::LoadVariables(file.Root(), assets);

    // A set drops repeated values, so its final size proves that no two variables share a key.
    std::set<std::string> keys;
    for (const char* name : {"MusicOn", "SfxOn", "ContinueByItself", "TermsAccepted", "TermsAndPrivacyAccepted", "PlayerRatedTheApp",
                             "CanSendAnalytics", "UpgradesWindowWasOpened", "FirstLumberjackPurchased",
                             "AnyLumberjackHired", "BonusOffersEnabled"}) {
        auto* v = assets.Find<BoolVariable>(name);
        ASSERT_NE(v, nullptr) << name;
        // Loading only creates the variables; they stay disabled until EnableAll further down.
        EXPECT_FALSE(v->IsEnabled()) << name;
        keys.insert(v->GetKey());
    }
    ASSERT_NE(assets.Find<IntVariable>("SelectedSorting"), nullptr);
    ASSERT_NE(assets.Find<StringVariable>("LastLevelRewarded"), nullptr);
    keys.insert(assets.Find<IntVariable>("SelectedSorting")->GetKey());
    keys.insert(assets.Find<StringVariable>("LastLevelRewarded")->GetKey());
    auto* notation = assets.Find<IntVariable>("NumberNotation");
    ASSERT_NE(notation, nullptr);
    EXPECT_EQ(notation->DefaultValue, 0);  // the game's letters until the player picks another
    keys.insert(notation->GetKey());
    auto* scale = assets.Find<IntVariable>("InterfaceScale");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->DefaultValue, 0);  // none saved: a first start picks one from the dpi
    keys.insert(scale->GetKey());
    auto* hint = assets.Find<IntVariable>("FirstTimeHintStep");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->DefaultValue, 0);  // a new game starts at the first step
    keys.insert(hint->GetKey());
    // Eleven booleans plus five looked up one by one make 16; one shared key would leave 15.
    EXPECT_EQ(keys.size(), 16u);
    // The registry holds nothing beyond the names looked up above, so a variable added to the
    // game's file must be added to this test and to both totals.
    EXPECT_EQ(assets.Count(), 16u);
    EXPECT_FALSE(assets.Find<BoolVariable>("ContinueByItself")->DefaultValue);  // off until the player turns it on

    EXPECT_TRUE(assets.Find<BoolVariable>("CanSendAnalytics")->DefaultValue);
    auto* bonus = assets.Find<BoolVariable>("BonusOffersEnabled");
    EXPECT_TRUE(bonus->DefaultValue);
    EXPECT_TRUE(bonus->RemoteSettingsVariable);
    EXPECT_EQ(bonus->RemoteSettingsId, "bonus_offers_enabled");
    EXPECT_FALSE(assets.Find<BoolVariable>("MusicOn")->RemoteSettingsVariable);

    assets.EnableAll();
    EXPECT_TRUE(bonus->CurrentValue());
    // One handler is expected, not sixteen, after the whole registry is enabled.
    EXPECT_EQ(VariablesUpdatedHandler::HandlerCount(), 1u);
    // The variables are disabled while the registry still exists, and only then is the shared
    // handler state cleared for the next test.
    assets.DisableAll();
    VariablesUpdatedHandler::ResetForTests();
}

TEST(VariablesContent, ReadsEveryTypeAndTheOptionalFields) {
    Engine::AssetRegistry assets;
    LoadText(R"({"variables":[
        {"name":"Speed","type":"float","key":"speed","default":2.5},
        {"name":"Count","type":"int","key":"count","default":-3,"description":"how many"},
        {"name":"Title","type":"string","key":"title","default":"hi","remote":true,"remoteId":"title_text"}]})",
             assets);
    auto* speed = assets.Find<FloatVariable>("Speed");
    ASSERT_NE(speed, nullptr);
    // Exact comparison is fine here because 2.5 has an exact binary form.
    EXPECT_EQ(speed->DefaultValue, 2.5f);
    EXPECT_EQ(speed->GetKey(), "speed");
    EXPECT_FALSE(speed->RemoteSettingsVariable);
    EXPECT_EQ(assets.Find<IntVariable>("Count")->DefaultValue, -3);
    EXPECT_EQ(assets.Find<IntVariable>("Count")->DeveloperDescription, "how many");
    EXPECT_EQ(assets.Find<StringVariable>("Title")->RemoteSettingsId, "title_text");
}

TEST(VariablesContent, BrokenEntriesAreContentErrorsAndCreateNothing) {
    // Pairs a broken text with a fragment its error message must contain, so a case can't pass by
    // failing for some other reason.
    struct Case {
        const char* Json;
        const char* Mentions;
    };
    // The numeric cases sit outside their target types: 3000000000 is above the 32-bit maximum of
    // 2147483647, and 1e300 fits a double but not a float. In the two duplicate cases the first
    // entry is valid by itself, so they also show that a good entry is not kept when a later one
    // fails.
    const Case cases[] = {
        {R"({})", "variables"},
        {R"({"variables":{}})", "an array"},
        {R"({"variables":[{"name":"A","type":"vector","key":"a","default":1}]})", "vector"},
        {R"({"variables":[{"name":"A","type":"bool","key":"a","default":1}]})", "a boolean"},
        {R"({"variables":[{"name":"A","type":"int","key":"a","default":true}]})", "an integer"},
        {R"({"variables":[{"name":"A","type":"int","key":"a","default":3000000000}]})", "32-bit"},
        {R"({"variables":[{"name":"A","type":"float","key":"a","default":1e300}]})", "float range"},
        {R"({"variables":[{"name":"A","type":"string","key":"a","default":null}]})", "a string"},
        {R"({"variables":[{"name":"A","type":"bool","key":"a"}]})", "default"},
        {R"({"variables":[{"name":"A","type":"bool","key":"a","default":true},
                          {"name":"A","type":"int","key":"b","default":1}]})", "twice"},
        {R"({"variables":[{"name":"A","type":"bool","key":"a","default":true},
                          {"name":"B","type":"int","key":"a","default":1}]})", "key"},
        {R"({"variables":[{"name":"A","type":"bool","key":"a","default":true,"remote":true}]})", "remoteId"},
        {R"({"variables":[{"name":"A","type":"bool","key":"a","default":true,"remote":true,"remoteId":""}]})",
         "remote id"},
        {R"({"variables":[{"name":"../A","type":"bool","key":"a","default":true}]})", "id"},
        {R"({"variables":[{"name":"A","type":"bool","key":"","default":true}]})", "id"},
        {R"({"variables":[42]})", "an object"},
    };
    for (const Case& c : cases) {
        Engine::AssetRegistry assets;
        try {
            LoadText(c.Json, assets);
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.Json;
        } catch (const Content::ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("variables.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.Mentions), std::string::npos) << what;
        }
        // Rejection must leave the registry empty, with no half-loaded set behind.
        EXPECT_EQ(assets.Count(), 0u) << c.Json;
    }
}

TEST(VariablesContent, ANameTakenByAnotherAssetIsAnError) {
    Engine::AssetRegistry assets;
    assets.Create<BoolVariable>("MusicOn");
    EXPECT_THROW(LoadText(R"({"variables":[{"name":"MusicOn","type":"bool","key":"m","default":true}]})", assets),
                 Content::ContentError);
    // The existing asset stays the only one: the refused entry is not added beside it.
    EXPECT_EQ(assets.Count(), 1u);
}
