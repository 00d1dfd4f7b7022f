/*
 * Runs the layout loader on small JSON texts built in place, then checks the layouts in the
 * shipped content folder. Kinds and Layout give a valid tree kind and a valid layout around a tree
 * array that each case supplies, so a refusal can be traced to the trees. The second test loads
 * the whole shipped content and walks its map in order, looking up each sub-level's layout by id.
 */
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/GameContent.h"
#include "game/content/LayoutsContent.h"
#include "game/data/MapLevelsList.h"
#include "game/data/SubLevelLayout.h"

#include <gtest/gtest.h>

namespace {
const char* Kinds = R"({"kinds":[{"id":"pine","name":"Pine","startHealth":5,"trunkHealth":3,"logValue":1,"height":6,
    "look":{"shape":"pine","bark":"#6B4A2F","wood":"#DCC08E","trunkRadius":0.2,"logRadius":0.17}}]})";

// The argument is pasted in as raw JSON, so it must be a whole array. The ground spans -10 to 10
// on both axes: a tree at [1,2] is on it, one at [50,2] is not.
std::string Layout(const std::string& trees) {
    return std::string(R"({"id":"a","ground":{"min":[-10,-10],"max":[10,10]},"bounds":{"min":[-8,-8],"max":[8,8]},)") +
           R"("spawnPoint":[0,0],"trees":)" + trees +
           R"(,"storages":[{"id":1,"position":[-5,-5],"handOver":[[-4,-4]],"pileStages":[0,2]}],)" +
           R"("loadingPlaces":[{"id":1,"storage":1,"position":[5,-5],"entryPath":[[20,-5],[5,-5]],"exitPath":[[5,-5],[-20,-5]]}]})";
}
}  // namespace

TEST(LayoutsContent, ReadsALayoutAndRefusesBrokenOnes) {
    struct Case {
        std::string Text;
        std::string Error;  // empty: loads
    };
    const Case cases[] = {
        {Layout(R"([{"id":1,"kind":"pine","position":[1,2]}])"), ""},
        {Layout(R"([{"id":1,"kind":"pine","position":[1,2]},{"id":1,"kind":"pine","position":[3,4]}])"), "not used before"},
        {Layout(R"([{"id":1,"kind":"palm","position":[1,2]}])"), "tree kind"},
        {Layout(R"([{"id":1,"kind":"pine","position":[50,2]}])"), "on the ground"},
        {Layout(R"([{"id":1,"kind":"pine","position":[1]}])"), "a point [x, z]"},
        {Layout(R"([])"), "at least one tree"},
        {Layout(R"([{"id":1,"kind":"pine","position":[1,2],"height":3}])"), "known members"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Engine::AssetRegistry assets;
        // Tree kinds go into the registry first, because a tree names its kind by id and the
        // loaded tree points to that kind.
        Content::LoadTreeKinds(Content::ContentFile::FromText("trees.json", Kinds).Root(), assets);
        auto file = Content::ContentFile::FromText("a.json", c.Text);
        if (c.Error.empty()) {
            auto& layout = Content::LoadLayout(file.Root(), "a", assets);
            ASSERT_EQ(layout.Trees.size(), 1u);
            // The 1 is the logValue given in Kinds, reached through the tree's pointer, so it
            // shows that "pine" was resolved.
            EXPECT_EQ(layout.Trees[0].Kind->LogValue, 1);
            EXPECT_EQ(layout.Storages[0].PileStages, (std::vector<int>{0, 2}));
        } else {
            try {
                Content::LoadLayout(file.Root(), "a", assets);
                ADD_FAILURE() << "loaded";
            } catch (const Content::ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
            }
        }
    }
}

TEST(LayoutsContent, EverySubLevelOfTheShippedMapHasALayoutThatGrowsWithTheChapters) {
    Engine::AssetRegistry assets;
    auto content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, assets);
    size_t previousTrees = 0;
    for (const Data::MapLevel* level : content.Map->Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            // Stops the test here, before at() would throw for an absent id.
            ASSERT_TRUE(content.Layouts.count(sub->Id)) << sub->Id;
            const auto* layout = content.Layouts.at(sub->Id);
            // The count carries over from one level to the next, so a level's first sub-level is
            // compared with the last one before it. Equal counts pass.
            EXPECT_GE(layout->Trees.size(), previousTrees) << sub->Id;
            previousTrees = layout->Trees.size();
        }
    EXPECT_LE(content.Layouts.at("c1-s1")->Trees.size(), 12u);  // the first sub-level stays small
}
