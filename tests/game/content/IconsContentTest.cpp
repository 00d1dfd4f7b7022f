/*
 * Checks the icon atlas: its picture, the JSON index of regions beside it, and the icons that
 * other content files name. One test reads the shipped atlas directly. Two break a fresh copy of
 * the content, run the full game load and look for the error text that points at the fault. The
 * last compares the credits with the authors in the index.
 */
#include "engine/core/Json.h"
#include "engine/scene/DataAsset.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/content/ContentReader.h"
#include "game/content/GameContent.h"
#include "game/content/IconsContent.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The shipped content in a temporary folder, with `change` made to one of its JSON files.
struct ContentCopy {
    // Declared before Dir, which is built from it; members are made in the order they are
    // declared.
    Testing::TempDir Tmp;
    fs::path Dir = Tmp / "content";

    ContentCopy() { fs::copy(TIMBERCREW_CONTENT_DIR, Dir, fs::copy_options::recursive); }

    void Edit(const std::string& file, const std::function<void(Engine::Json&)>& change) {
        Engine::Json json = Engine::Json::parse(Testing::ReadFile(Dir / file));
        change(json);
        Testing::WriteFile(Dir / file, json.dump());
    }
};

// Gives the content error's text, or an empty one if the load went through, so a search for the
// expected words then fails. Other exceptions pass on to the test.
template <typename Load>
std::string ErrorOf(Load&& load) {
    try {
        load();
    } catch (const Content::ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(IconsContent, TheShippedAtlasLoadsAndAnswersSpritesIgnoringCase) {
    Engine::AssetRegistry assets;
    Engine::UI::SpriteAtlas& atlas = Content::LoadIcons(TIMBERCREW_CONTENT_DIR, assets);
    // The returned reference is the registered asset itself, not a second atlas.
    EXPECT_EQ(assets.Find<Engine::UI::SpriteAtlas>(Content::IconAtlasAssetName), &atlas);
    ASSERT_NE(atlas.Find("coin"), nullptr);
    EXPECT_EQ(atlas.Find("COIN"), atlas.Find("coin"));
    // One letter short and one letter long: an id has to match whole, not by its beginning.
    EXPECT_EQ(atlas.Find("coi"), nullptr);
    EXPECT_EQ(atlas.Find("coins"), nullptr);
    const auto* r = atlas.Find("gem");
    ASSERT_NE(r, nullptr);
    // A region may touch the picture's right and lower edges but not cross them.
    EXPECT_LE(r->X + r->W, atlas.Width);
    EXPECT_LE(r->Y + r->H, atlas.Height);
    EXPECT_TRUE(fs::exists(atlas.ImagePath));
}

TEST(IconsContent, ABrokenAtlasStopsTheLoadNamingWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(ContentCopy&)> breakIt;
        const char* expected;
    };
    // Turns a change to the index JSON into a change to a content copy. The inner lambda takes the
    // function by value because it is called after this one has returned.
    auto index = [](std::function<void(Engine::Json&)> change) {
        return [change](ContentCopy& c) { c.Edit(Content::IconAtlasFile, change); };
    };
    // A missing picture and one that is not a PNG give the same message. "../map.json" names a
    // file that does exist, so it is refused for leaving the folder and not for being absent.
    // "COIN" clashes with "coin" because lookups ignore case.
    const Case cases[] = {
        {"no picture", [](ContentCopy& c) { fs::remove(c.Dir / "icons" / "atlas.png"); }, "a PNG picture"},
        {"not a PNG", [](ContentCopy& c) { Testing::WriteFile(c.Dir / "icons" / "atlas.png", "GIF89a........................"); },
         "a PNG picture"},
        {"picture of another size", index([](Engine::Json& j) { j["width"] = 512; }), "a picture of 512x"},
        {"picture outside the folder", index([](Engine::Json& j) { j["image"] = "../map.json"; }), "a file name beside"},
        {"region outside the picture", index([](Engine::Json& j) { j["icons"]["coin"]["x"] = 4000; }), "a region inside"},
        {"negative region", index([](Engine::Json& j) { j["icons"]["coin"]["w"] = -1; }), "a region inside"},
        {"same id twice, in other case", index([](Engine::Json& j) { j["icons"]["COIN"] = j["icons"]["coin"]; }),
         "used once"},
        {"no icons", index([](Engine::Json& j) { j["icons"] = Engine::Json::object(); }), "an object of icons"},
        {"an icon the interface draws", index([](Engine::Json& j) { j["icons"].erase("tab_crew"); }),
         "the icon \"tab_crew\", which the interface draws"},
        {"unknown member", index([](Engine::Json& j) { j["icons"]["coin"]["colour"] = "#fff"; }), "known members"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, since the breakage is written to disk.
        ContentCopy copy;
        c.breakIt(copy);
        Engine::AssetRegistry assets;
        std::string error = ErrorOf([&] { Content::GameContent::Load(copy.Dir, assets); });
        // The index file is named even when the fault lies in the picture.
        EXPECT_NE(error.find("icons/atlas.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(IconsContent, AnIconTheContentNamesThatTheAtlasLacksStopsTheStartNamingFileAndIcon) {
    struct Case {
        const char* file;
        std::function<void(Engine::Json&)> change;
        const char* path;
    };
    // One case for each file that names icons here, with the spot the error must give; for the map
    // and the looks the member's name is enough.
    const Case cases[] = {
        {"upgrades.json", [](Engine::Json& j) { j["upgrades"][0]["icon"] = "icon_no_such"; }, "$.upgrades[0].icon"},
        {"styles.json", [](Engine::Json& j) { j["jobIcons"]["Carry"] = "icon_no_such"; }, "$.jobIcons.Carry"},
        {"map.json", [](Engine::Json& j) { j["levels"][1]["flagSprite"] = "icon_no_such"; }, "flagSprite"},
        {"looks.json", [](Engine::Json& j) { j["looks"][0]["faceIcon"] = "icon_no_such"; }, "faceIcon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ContentCopy copy;
        copy.Edit(c.file, c.change);
        Engine::AssetRegistry assets;
        std::string error = ErrorOf([&] { Content::GameContent::Load(copy.Dir, assets); });
        // Searching backwards from position 0 can match only there, so this asks that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind(c.file, 0), 0u) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find("\"icon_no_such\""), std::string::npos) << error;
    }
}

TEST(IconsContent, TheCreditsNameEveryIconAuthorAndTheLicence) {
    Engine::AssetRegistry assets;
    Content::GameContent content = Content::GameContent::Load(TIMBERCREW_CONTENT_DIR, assets);
    Engine::Json index = Engine::Json::parse(Testing::ReadFile(fs::path(TIMBERCREW_CONTENT_DIR) / Content::IconAtlasFile));
    EXPECT_NE(content.Credits.find(index["source"]["licence"].get<std::string>()), std::string::npos) << content.Credits;
    for (const auto& [id, icon] : index["icons"].items()) {
        std::string author = icon["author"].get<std::string>();
        // The credits show names with a capital first letter, so "anna" in the index is looked for
        // as "Anna". The cast is needed because toupper is undefined for negative char values.
        author[0] = char(std::toupper(static_cast<unsigned char>(author[0])));
        EXPECT_NE(content.Credits.find(author), std::string::npos) << id << " by " << author;
    }
}
