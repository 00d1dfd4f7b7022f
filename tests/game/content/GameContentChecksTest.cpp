/*
 * Checks that wrong content stops the load with an error that helps to mend it. One test edits a
 * file in a copy of the shipped content and runs the whole load, so that rules about required
 * assets take part; the other gives inline text to the tree kind loader alone.
 */
#include "engine/core/Json.h"
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/GameContent.h"
#include "game/content/LayoutsContent.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {
// The shipped content with one file changed by `edit`; answers the load's error, or "".
std::string LoadEdited(const std::string& file, const std::function<void(Engine::Json&)>& edit) {
    // The edit is made in a copy, so the shipped folder stays as it is for the other tests.
    Testing::TempDir tmp;
    std::filesystem::copy(TIMBERCREW_CONTENT_DIR, tmp / "content", std::filesystem::copy_options::recursive);
    auto path = tmp / "content" / file;
    Engine::Json json = Engine::Json::parse(Testing::ReadFile(path));
    edit(json);
    Testing::WriteFile(path, json.dump());
    Engine::AssetRegistry assets;
    try {
        Content::GameContent::Load(tmp / "content", assets);
    } catch (const Content::ContentError& e) {
        // Other exception types pass through and fail the calling test, so a non-empty answer
        // means a ContentError.
        return e.what();
    }
    return "";
}
}  // namespace

TEST(GameContentChecks, AnAssetTheCodeNeedsThatIsMissingStopsTheLoadNamingFileAndName) {
    std::string error = LoadEdited("upgrades.json", [](Engine::Json& j) {
        auto& list = j["upgrades"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["name"] == "TruckCapacity") {
                // Erasing makes the iterator invalid, so the loop has to end here instead of
                // advancing it.
                list.erase(it);
                break;
            }
    });
    EXPECT_NE(error.find("upgrades.json"), std::string::npos) << error;
    EXPECT_NE(error.find("\"TruckCapacity\""), std::string::npos) << error;
    // The shipped content passes.
    EXPECT_EQ(LoadEdited("trees.json", [](Engine::Json&) {}), "");
}

TEST(GameContentChecks, ATreeKindTheGameCannotDrawIsAContentError) {
    Engine::AssetRegistry assets;
    auto file = Content::ContentFile::FromText(
        "trees.json", R"({"kinds":[{"id":"spruce","name":"Spruce","startHealth":5,"trunkHealth":3,"logValue":1,"height":6}]})");
    try {
        Content::LoadTreeKinds(file.Root(), assets);
        FAIL() << "an unknown tree kind loaded";
    } catch (const Content::ContentError& e) {
        // Refusing spruce is not enough: the message must also list the kinds that may be used.
        EXPECT_NE(std::string(e.what()).find("pine, birch, oak, cedar"), std::string::npos) << e.what();
    }
}
