/*
 * Checks that the game's content load stops on data the code cannot work with, and that the error
 * tells which file and entry to mend. Most tests copy the shipped content to a temporary folder,
 * change one JSON file by parsing and rewriting it, and load the whole folder into a fresh
 * registry. The tree look test hands its text straight to the tree loader instead. Other checks go
 * the opposite way and show that a sound change still loads.
 */
#include "engine/core/Json.h"
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/GameContent.h"
#include "game/content/LayoutsContent.h"
#include "engine/render/Mesh.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/SubLevelLayout.h"
#include "game/visuals/MeshLibrary.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {
// Drops the entries of `list` whose `member` is `name`.
void Drop(Engine::Json& list, const char* member, const std::string& name) {
    // Erase returns the entry after the removed one, so the iterator steps on only when nothing
    // was dropped. The end is asked for again on each turn because erasing moves it.
    for (auto it = list.begin(); it != list.end();)
        it = (*it)[member] == name ? list.erase(it) : it + 1;
}

// The shipped content with `name` taken out of `file` (and out of the save's list, which would
// otherwise name it first); answers the load's error.
std::string LoadWithout(const std::string& file, const char* list, const char* member, const std::string& name) {
    Testing::TempDir tmp;
    // Recursive, because layouts and icons sit in subfolders. Working on a copy keeps the shipped
    // files as they are.
    std::filesystem::copy(TIMBERCREW_CONTENT_DIR, tmp / "content", std::filesystem::copy_options::recursive);
    auto edit = [&tmp](const std::string& f, const std::function<void(Engine::Json&)>& change) {
        auto path = tmp / "content" / f;
        Engine::Json json = Engine::Json::parse(Testing::ReadFile(path));
        change(json);
        Testing::WriteFile(path, json.dump());
    };
    // A name that no entry has leaves the list as it was, which the last check of the first test
    // relies on.
    edit(file, [&](Engine::Json& j) { Drop(j[list], member, name); });
    edit("save.json", [&](Engine::Json& j) {
        // These items are bare names and not objects, so Drop, which compares a member, does not
        // fit here.
        auto& items = j["persistors"][0]["items"];
        for (auto it = items.begin(); it != items.end();)
            it = *it == name ? items.erase(it) : it + 1;
    });
    Engine::AssetRegistry assets;
    try {
        Content::GameContent::Load(tmp / "content", assets);
    } catch (const Content::ContentError& e) {
        return e.what();
    }
    // Empty stands for a load that succeeded.
    return "";
}
}  // namespace

TEST(GameContentChecks, AnAssetTheCodeNeedsThatIsMissingStopsTheLoadNamingFileAndName) {
    // Where to find the entry: the file, the list inside it and the member that holds the name,
    // which is "asset" for sounds and "name" elsewhere.
    struct Case {
        const char* file;
        const char* list;
        const char* member;
        const char* name;
    };
    // The vault's capacity and the coin and gem sounds used to go missing in silence.
    for (const Case& c : {Case{"upgrades.json", "upgrades", "name", "VaultCapacity"},
                          Case{"upgrades.json", "upgrades", "name", "TruckCapacity"},
                          Case{"upgrades.json", "upgrades", "name", "PricePerLog"},
                          Case{"upgrades.json", "upgrades", "name", "PassiveIncome"},
                          Case{"sounds.json", "sounds", "asset", "SoundCoin"},
                          Case{"sounds.json", "sounds", "asset", "SoundGem"},
                          Case{"sounds.json", "sounds", "asset", "SoundTreeCreak"},
                          Case{"sounds.json", "sounds", "asset", "SoundTruckEngineLoop"},
                          Case{"variables.json", "variables", "name", "LastLevelRewarded"},
                          Case{"variables.json", "variables", "name", "SelectedSorting"},
                          Case{"analytics.json", "events", "name", "StatIncreasedAnalyticsEvent"}}) {
        const std::string error = LoadWithout(c.file, c.list, c.member, c.name);
        EXPECT_NE(error.find(c.file), std::string::npos) << c.name << ": " << error;
        // The quotes keep a longer name that merely contains this one from passing.
        EXPECT_NE(error.find(std::string("\"") + c.name + "\""), std::string::npos) << c.name << ": " << error;
    }
    // The shipped content passes.
    EXPECT_EQ(LoadWithout("upgrades.json", "upgrades", "name", "NoSuchUpgrade"), "");
}

// The code asks for a whole-number truck capacity; a fractional one would be read as garbage.
TEST(GameContentChecks, AnUpgradeOfTheOtherKindStopsTheLoadNamingTheFileThatNeedsIt) {
    Testing::TempDir tmp;
    std::filesystem::copy(TIMBERCREW_CONTENT_DIR, tmp / "content", std::filesystem::copy_options::recursive);
    const auto path = tmp / "content" / "upgrades.json";
    Engine::Json upgrades = Engine::Json::parse(Testing::ReadFile(path));
    // Only the kind changes. The name is still there, so a check by name alone would let this
    // through.
    for (auto& u : upgrades["upgrades"])
        if (u["name"] == "TruckCapacity") u["kind"] = "double";
    Testing::WriteFile(path, upgrades.dump());
    Engine::AssetRegistry assets;
    try {
        Content::GameContent::Load(tmp / "content", assets);
        // Reached only if the load did not throw. It records a failure that the handler below does
        // not catch.
        ADD_FAILURE() << "loaded";
    } catch (const Content::ContentError& e) {
        const std::string error = e.what();
        EXPECT_NE(error.find("upgrades.json"), std::string::npos) << error;
        EXPECT_NE(error.find("a whole-number upgrade named \"TruckCapacity\""), std::string::npos) << error;
        // The message also names the source file that asks for the upgrade, so whoever edits the
        // data can see who depends on it.
        EXPECT_NE(error.find("SubLevelSceneBuilder.cpp"), std::string::npos) << error;
    }
}

TEST(GameContentChecks, ALookNamingAMeshOrMaterialNoAssetHasStopsTheLoad) {
    for (const char* member : {"mesh", "material"}) {
        Testing::TempDir tmp;
        std::filesystem::copy(TIMBERCREW_CONTENT_DIR, tmp / "content", std::filesystem::copy_options::recursive);
        const auto path = tmp / "content" / "looks.json";
        Engine::Json looks = Engine::Json::parse(Testing::ReadFile(path));
        // One member of one look is changed per pass, on a new copy, so the mesh and the material
        // are each shown to be checked.
        looks["looks"][1][member] = "NoSuchAsset";
        Testing::WriteFile(path, looks.dump());
        Engine::AssetRegistry assets;
        try {
            Content::GameContent::Load(tmp / "content", assets);
            ADD_FAILURE() << member << " loaded";
        } catch (const Content::ContentError& e) {
            const std::string error = e.what();
            EXPECT_NE(error.find("looks.json"), std::string::npos) << error;
            EXPECT_NE(error.find("\"NoSuchAsset\""), std::string::npos) << error;
        }
    }
    // A name the content does make is taken (any mesh of the library will do).
    Testing::TempDir tmp;
    std::filesystem::copy(TIMBERCREW_CONTENT_DIR, tmp / "content", std::filesystem::copy_options::recursive);
    const auto path = tmp / "content" / "looks.json";
    Engine::Json looks = Engine::Json::parse(Testing::ReadFile(path));
    looks["looks"][1]["mesh"] = "MeshTree";
    Testing::WriteFile(path, looks.dump());
    Engine::AssetRegistry assets;
    // Not wrapped in a try: a throw here fails the test, as it should.
    Content::GameContent::Load(tmp / "content", assets);
    // The look's name is taken from the data, so renaming that look does not break the test.
    const std::string name = looks["looks"][1]["name"];
    const auto* look = assets.Find<Data::LumberjackVisualData>(name);
    ASSERT_NE(look, nullptr) << name;
    // Compares pointers: the look must refer to the registry's own mesh and not to a copy of it.
    EXPECT_EQ(look->OwnMesh, assets.Find<Engine::Mesh>("MeshTree"));
}

TEST(GameContentChecks, ATreeLookTheGameCannotDrawIsAContentError) {
    // Left open after "look": so that each case can add its own object.
    const std::string kind = R"({"id":"spruce","name":"Spruce","startHealth":5,"trunkHealth":3,"logValue":1,"height":6,"look":)";
    struct Case {
        const char* look;
        const char* expected;
    };
    // One fault per case: a shape outside the known list, a colour that is not hex, a zero radius
    // and a missing radius. The first error must list the shapes allowed; the next two must give
    // the path to the member.
    for (const Case& c : {Case{R"({"shape":"spruce","bark":"#112233","wood":"#445566","trunkRadius":0.2,"logRadius":0.2})",
                               "pine, birch, oak, cedar"},
                          Case{R"({"shape":"pine","bark":"brown","wood":"#445566","trunkRadius":0.2,"logRadius":0.2})",
                               "$.kinds[0].look.bark"},
                          Case{R"({"shape":"pine","bark":"#112233","wood":"#445566","trunkRadius":0,"logRadius":0.2})",
                               "$.kinds[0].look.trunkRadius"},
                          Case{R"({"shape":"pine","bark":"#112233","wood":"#445566","trunkRadius":0.2})", "logRadius"}}) {
        Engine::AssetRegistry assets;
        // The closing text ends the kind, the list and the root, in that order.
        auto file = Content::ContentFile::FromText("trees.json", R"({"kinds":[)" + kind + c.look + "}]}");
        try {
            Content::LoadTreeKinds(file.Root(), assets);
            ADD_FAILURE() << "loaded: " << c.look;
        } catch (const Content::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // The asset's name would be "TreeKind_" plus the id, as the next test shows, so a refused
        // kind must leave nothing under it.
        EXPECT_EQ(assets.Find("TreeKind_spruce"), nullptr);
    }
}

// A new tree kind is data alone: a look in trees.json and trees of the kind in a layout.
TEST(GameContentChecks, ANewTreeKindNeedsOnlyData) {
    Testing::TempDir tmp;
    std::filesystem::copy(TIMBERCREW_CONTENT_DIR, tmp / "content", std::filesystem::copy_options::recursive);
    const auto trees = tmp / "content" / "trees.json";
    Engine::Json kinds = Engine::Json::parse(Testing::ReadFile(trees));
    // The shape is one the game already draws; the id, colours and sizes are new.
    kinds["kinds"].push_back(Engine::Json::parse(R"({"name":"Spruce","id":"spruce","startHealth":8,"trunkHealth":5,
        "logValue":1,"height":7,"look":{"shape":"pine","bark":"#4A3A2A","wood":"#E0C8A0","trunkRadius":0.24,"logRadius":0.2}})"));
    Testing::WriteFile(trees, kinds.dump());
    const auto layout = tmp / "content" / "layouts" / "c1-s1.json";
    Engine::Json level = Engine::Json::parse(Testing::ReadFile(layout));
    // A shipped layout now uses the new kind, so the load has to accept the id there as well.
    level["trees"][0]["kind"] = "spruce";
    Testing::WriteFile(layout, level.dump());

    Engine::AssetRegistry assets;
    Content::GameContent content = Content::GameContent::Load(tmp / "content", assets);
    const auto* spruce = assets.Find<Data::TreeKind>("TreeKind_spruce");
    ASSERT_NE(spruce, nullptr);
    EXPECT_EQ(spruce->Look.Shape, "pine");
    EXPECT_EQ(spruce->Look.Bark, *Engine::Color::FromHex("#4A3A2A"));
    ASSERT_NE(content.Meshes, nullptr);
    EXPECT_NE(content.Meshes->Tree("spruce"), nullptr);
    // Spruce borrows the pine shape but has its own colours and sizes, so it needs a tree mesh and
    // a log mesh of its own and must not be given the pine's.
    EXPECT_NE(content.Meshes->Tree("spruce"), content.Meshes->Tree("pine"));
    EXPECT_NE(content.Meshes->Log("spruce"), content.Meshes->Log("pine"));
}
