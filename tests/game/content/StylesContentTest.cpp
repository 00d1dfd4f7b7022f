/*
 * Loads the rarity styles and job icons from the shipped styles.json and from small JSON objects
 * built in memory, and checks what lands in the asset registry. SmallStyles is the accepted
 * baseline: the refusal cases each break one thing in a fresh copy and pass it through Load. The
 * shipped file is also held to a lightness rule between neighbouring rarities.
 */
#include "engine/core/Json.h"
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/StylesContent.h"
#include "game/gameplay/model/LumberjackRarity.h"
#include "game/gameplay/systems/jobs/JobType.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

using Content::ContentError;
using Content::ContentFile;
using Engine::Json;
using Gameplay::Model::LumberjackRarity;
using Gameplay::Systems::Jobs::JobType;

namespace {

// The values follow the rarity's number: rarity 3 has sprite "c3", colour #303030 and second
// colour #333333. The tests below build their expectations from that number, so keep the pattern
// when changing an entry.
Json SmallStyles() {
    return Engine::ParseJson(R"({
      "rarityStyles": {
        "Common": { "cellSprite": "c1", "color": "#101010", "color2": "#111111" },
        "Uncommon": { "cellSprite": "c2", "color": "#202020", "color2": "#222222" },
        "Rare": { "cellSprite": "c3", "color": "#303030", "color2": "#333333" },
        "Epic": { "cellSprite": "c4", "color": "#404040", "color2": "#444444" },
        "Legendary": { "cellSprite": "c5", "color": "#505050", "color2": "#555555" } },
      "jobIcons": { "Chop": "chop", "Carry": "carry" } })");
}

// The edited object is written out as text and read again, so it takes the same way in as a file.
// The name given here is the one the error messages are expected to mention.
Content::StylesSetup Load(const Json& json, Engine::AssetRegistry& assets) {
    ContentFile file = ContentFile::FromText("styles.json", Engine::DumpJson(json));
    return Content::LoadStyles(file.Root(), assets);
}

}  // namespace

TEST(StylesContent, ShippedFileHasEveryRarityAndTheShownJobIcons) {
    Engine::AssetRegistry assets;
    ContentFile file = ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "styles.json");
    Content::StylesSetup setup = Content::LoadStyles(file.Root(), assets);
    ASSERT_NE(setup.Rarity, nullptr);
    ASSERT_NE(setup.JobIcons, nullptr);
    // The returned setup points to the registry's own assets, not to copies of them.
    EXPECT_EQ(assets.Find<UI::Styles::RarityStyles>("RarityStyles"), setup.Rarity);
    EXPECT_EQ(assets.Find<UI::Styles::JobIconsList>("JobIconsList"), setup.JobIcons);
    // The casts from 1 to 5 rely on the numbering Common 1, Uncommon 2, Rare 3, Epic 4, Legendary
    // 5.
    for (int r = 1; r <= 5; ++r) EXPECT_FALSE(setup.Rarity->GetCellSprite(LumberjackRarity(r)).empty()) << r;
    EXPECT_TRUE(setup.JobIcons->HasIcon(JobType::Chop));
    EXPECT_TRUE(setup.JobIcons->HasIcon(JobType::Carry));
}

TEST(StylesContent, FillsEachRarityFromItsOwnEntry) {
    Engine::AssetRegistry assets;
    Content::StylesSetup setup = Load(SmallStyles(), assets);
    const auto& styles = *setup.Rarity;
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        auto rarity = LumberjackRarity(r);
        std::string d = std::to_string(r);
        EXPECT_EQ(styles.GetCellSprite(rarity), "c" + d);
        EXPECT_EQ(styles.GetColor(rarity).ToHex6(), d + "0" + d + "0" + d + "0");
        EXPECT_EQ(styles.GetColorSecondary(rarity).ToHex6(), d + d + d + d + d + d);
    }
    EXPECT_EQ(setup.JobIcons->GetIcon(JobType::Chop), "chop");
    EXPECT_EQ(setup.JobIcons->GetIcon(JobType::Carry), "carry");
    // A job without an entry in the file has no icon, and HasIcon is how to find out.
    EXPECT_FALSE(setup.JobIcons->HasIcon(JobType::Truncate));
}

TEST(StylesContent, RefusesBadFilesAndCreatesNothing) {
    struct Case {
        const char* Name;
        // Edits a fresh copy of the accepted styles, so no case inherits the fault of another.
        std::function<void(Json&)> Break;
        const char* Message;
    };
    const Case cases[] = {
        {"missing rarity", [](Json& j) { j["rarityStyles"].erase("Epic"); }, "missing member \"Epic\""},
        {"unknown rarity", [](Json& j) { j["rarityStyles"]["Mythic"] = j["rarityStyles"]["Epic"]; },
         "one of the known members"},
        {"bad colour", [](Json& j) { j["rarityStyles"]["Rare"]["color2"] = "#12345"; }, "a colour"},
        {"unsafe sprite", [](Json& j) { j["rarityStyles"]["Rare"]["cellSprite"] = "a/b"; }, "an id of letters"},
        {"unknown field", [](Json& j) { j["rarityStyles"]["Rare"]["font"] = "x"; }, "one of the known members"},
        {"no chop icon", [](Json& j) { j["jobIcons"].erase("Chop"); }, "missing member \"Chop\""},
        {"unknown job", [](Json& j) { j["jobIcons"]["Fly"] = "fly"; }, "one of the known members"},
        {"icon not a string", [](Json& j) { j["jobIcons"]["Carry"] = 4; }, "a string"},
        {"unknown section", [](Json& j) { j["textStyles"] = Json::object(); }, "one of the known members"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Json json = SmallStyles();
        c.Break(json);
        Engine::AssetRegistry assets;
        try {
            Load(json, assets);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("styles.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        // Nothing may be registered even when the fault sits in the job icons or in an unknown
        // section, so the whole file has to be checked before the first asset is created.
        EXPECT_EQ(assets.Count(), 0u);
    }
}

TEST(StylesContent, RefusesToReplaceAnExistingAsset) {
    Engine::AssetRegistry assets;
    assets.Create<UI::Styles::JobIconsList>("JobIconsList");
    EXPECT_THROW(Load(SmallStyles(), assets), ContentError);
    // Only the asset made above remains: the rarity styles are not left behind either, although
    // their own name was still free.
    EXPECT_EQ(assets.Count(), 1u);
}

namespace {
// Relative luminance as WCAG defines it: each channel is turned from sRGB to linear light, then
// weighted, with green counting most. Black gives 0 and white gives 1.
double RelativeLuminance(const Engine::Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
}
}  // namespace

// Told apart by lightness too, which no kind of colour blindness takes away: each rarity is
// lighter than the one below it by a contrast of at least 1.2, in both of its colours.
TEST(StylesContent, ShippedRaritiesGrowLighterStepByStep) {
    Engine::AssetRegistry assets;
    ContentFile file = ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "styles.json");
    // The setup is a temporary that ends with this statement, but the reference stays good because
    // the styles belong to the registry, which lives to the end of the test.
    const UI::Styles::RarityStyles& r = *Content::LoadStyles(file.Root(), assets).Rarity;
    const std::function<Engine::Color(LumberjackRarity)> colours[] = {
        [&r](LumberjackRarity x) { return r.GetColor(x); }, [&r](LumberjackRarity x) { return r.GetColorSecondary(x); }};
    for (const auto& colour : colours)
        for (int k = 1; k < 5; ++k) {
            const double lower = RelativeLuminance(colour(LumberjackRarity(k)));
            const double upper = RelativeLuminance(colour(LumberjackRarity(k + 1)));
            // The 0.05 on both sides is part of the WCAG contrast ratio. With a lower luminance of
            // 0.10 the upper one must reach 0.13, as 0.18 / 0.15 is 1.2. The ratio is not turned
            // round when the higher rarity is darker: it then falls below 1 and fails.
            EXPECT_GE((upper + 0.05) / (lower + 0.05), 1.2) << UI::Styles::RarityStyles::GetDisplayName(LumberjackRarity(k + 1));
        }
}
