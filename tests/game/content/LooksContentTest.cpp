/*
 * Checks how the looks file becomes a LumberjackVisualsList and its look assets: sorting into
 * lists, lookup by id, default values and refusals. SmallLooks is the valid base document; the
 * parameterised cases spoil one spot of it and name both the JSON path and the wording the error
 * must carry. The last test holds the shipped file to what the game needs, such as enough names
 * and the looks with fixed ids.
 */
#include "engine/core/Log.h"
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/LooksContent.h"
#include "game/data/LumberjackVisualsList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using Content::ContentError;
using Content::ContentFile;
using Data::LumberjackVisualData;
using Data::LumberjackVisualsList;
using Engine::Json;
using Gameplay::Model::LumberjackRarity;

namespace {

// Two common looks, one of each other drawn rarity and the three fixed special looks.
Json SmallLooks() {
    // The positions matter as much as the ids, since the error cases address looks by index: 1 and
    // 2 are the common ones, 3 is Uncommon, 4 Rare, 5 the one Epic look that is not special, and 6
    // the look with id -11. Inserting or moving a look means changing those indexes and paths.
    // Look 1 carries the optional members and look 2 leaves them out, which lets the first test
    // compare given values with defaults.
    return Engine::ParseJson(R"({
      "maleNames": [ "Arlo", "Finn" ],
      "femaleNames": [ "Ada" ],
      "looks": [
        { "id": 0, "name": "LookStarter", "rarity": "Common", "male": true, "special": true,
          "body": "#E0AC69", "shirt": "#B03A2E", "hat": "#6E4B2A" },
        { "id": 1, "name": "LookC1", "rarity": "Common", "male": true,
          "body": "#102030", "shirt": "#405060", "hat": "#70809080", "scale": 0.9,
          "faceIcon": "face_c1", "template": "LumberjackCharacter", "mesh": "m", "material": "mat" },
        { "id": 2, "name": "LookC2", "rarity": "Common", "male": false,
          "body": "#FFFFFF", "shirt": "#000000", "hat": "#123456" },
        { "id": 11, "name": "LookU1", "rarity": "Uncommon", "male": false,
          "body": "#FFFFFF", "shirt": "#000000", "hat": "#123456" },
        { "id": 21, "name": "LookR1", "rarity": "Rare", "male": true,
          "body": "#FFFFFF", "shirt": "#000000", "hat": "#123456" },
        { "id": 31, "name": "LookE1", "rarity": "Epic", "male": true,
          "body": "#FFFFFF", "shirt": "#000000", "hat": "#123456" },
        { "id": -11, "name": "LookSamurai", "rarity": "Legendary", "male": true, "special": true,
          "body": "#FFFFFF", "shirt": "#000000", "hat": "#123456" },
        { "id": -21, "name": "LookNinja", "rarity": "Epic", "male": true, "special": true,
          "body": "#FFFFFF", "shirt": "#000000", "hat": "#123456" }
      ]
    })");
}

// The list stays in use after the file object is gone, so the caller's registry has to live as
// long as the returned reference.
LumberjackVisualsList& Load(const Json& json, Engine::AssetRegistry& assets) {
    ContentFile file = ContentFile::FromText("looks.json", Engine::DumpJson(json));
    return Content::LoadLooks(file.Root(), assets);
}

// Reduces looks to their ids in list order, so one comparison checks both membership and order.
std::vector<int> Ids(const LumberjackVisualsList::Looks& looks) {
    std::vector<int> out;
    for (const LumberjackVisualData* l : looks) out.push_back(l->Id);
    return out;
}

}  // namespace

TEST(LooksContent, SortsLooksIntoTheirListsAndFindsThemById) {
    Engine::AssetRegistry assets;
    LumberjackVisualsList& list = Load(SmallLooks(), assets);
    EXPECT_EQ(assets.Find<LumberjackVisualsList>("LumberjackVisualsList"), &list);
    EXPECT_EQ(list.MaleNames(), (std::vector<std::string>{"Arlo", "Finn"}));
    EXPECT_EQ(list.FemaleNames(), (std::vector<std::string>{"Ada"}));
    // Look 0 is Common too but is missing here, because special looks go to their own list
    // whatever their rarity. In the same way -21 is Epic and is absent from the Epic list below.
    EXPECT_EQ(Ids(list.CommonVisuals()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(list.UncommonVisuals()), (std::vector<int>{11}));
    EXPECT_EQ(Ids(list.RareVisuals()), (std::vector<int>{21}));
    EXPECT_EQ(Ids(list.EpicVisuals()), (std::vector<int>{31}));
    // File order, not sorted by id.
    EXPECT_EQ(Ids(list.SpecialVisuals()), (std::vector<int>{0, -11, -21}));

    // Enabling comes before the lookups by id, as in the shipped test below.
    assets.EnableAll();
    const LumberjackVisualData& c1 = list.Get(1);
    EXPECT_EQ(assets.Find<LumberjackVisualData>("LookC1"), &c1);
    EXPECT_TRUE(c1.Male);
    EXPECT_EQ(c1.BodyColor, *Engine::Color::FromHex("#102030"));
    // Eight hex digits carry alpha in the last two: "#70809080" ends in 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(c1.HatColor.A, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c1.Scale, 0.9f);
    EXPECT_EQ(c1.FaceIcon, "face_c1");
    EXPECT_EQ(c1.CharacterTemplate, "LumberjackCharacter");
    // Look 2 gives no faceIcon and no scale, so these are the defaults: an empty name and 1.
    EXPECT_EQ(list.Get(2).FaceIcon, "");
    EXPECT_FLOAT_EQ(list.Get(2).Scale, 1.0f);
    EXPECT_EQ(list.Get(-11).Rarity, LumberjackRarity::Legendary);
    EXPECT_EQ(&list.Get(-21), assets.Find<LumberjackVisualData>("LookNinja"));
}

struct LooksErrorCase {
    const char* Name;
    std::function<void(Json&)> Break;
    // The JSON path the error must point to. For a rule about the looks as a whole it is the list,
    // "$.looks", and for a missing member it is the object that lacks it.
    const char* Path;
    const char* Expected;
};

class LooksContentErrors : public ::testing::TestWithParam<LooksErrorCase> {};

// Runs once for each case below: spoil a valid document, load it, then check where the error
// points, what it says and that the registry is as it was.
TEST_P(LooksContentErrors, RejectsBrokenLooksAndCreatesNoAsset) {
    const auto& c = GetParam();
    Json json = SmallLooks();
    c.Break(json);
    Engine::AssetRegistry assets;
    // Serves the case that names a look "Taken", and gives the count at the end a starting value
    // of 1.
    assets.Create<Engine::DataAsset>("Taken");
    try {
        Load(json, assets);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        std::string message = e.what();
        // The colons on both sides pin the whole path, so an error at $.looks[1].id would not pass
        // for one expected at $.looks.
        EXPECT_NE(message.find("looks.json: " + std::string(c.Path) + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
    // Just "Taken" is left. Looks that come before the broken one are valid, so this also shows
    // that none of them was created on the way to the error.
    EXPECT_EQ(assets.Count(), 1u);
}

// Expands to the name json, so it works just inside lambdas whose parameter is called that; it is
// undefined again after the list.
#define LOOK(i) json["looks"][i]
// Most cases spoil one value, but some break a rule about the whole list. Making look 5 special
// leaves no drawn Epic look, as look 7 is Epic but special already. Erasing look 6 removes id -11.
// Taking "special" from look 6 turns it into a drawn Legendary, which is refused at its rarity.
// The duplicate id is reported at the later look, index 2, and the message also names the earlier
// one at index 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LooksContentErrors,
    ::testing::Values(
        LooksErrorCase{"DuplicateId", [](Json& json) { LOOK(2)["id"] = 1; }, "$.looks[2].id",
                       "an id no other look uses (1 is also at $.looks[1].id)"},
        LooksErrorCase{"DuplicateName", [](Json& json) { LOOK(3)["name"] = "LookC2"; }, "$.looks[3].name",
                       "a name no other look uses"},
        LooksErrorCase{"NameOfAnotherAsset", [](Json& json) { LOOK(3)["name"] = "Taken"; }, "$.looks[3].name",
                       "not the name of another data asset"},
        LooksErrorCase{"UnsafeName", [](Json& json) { LOOK(3)["name"] = "a/b"; }, "$.looks[3].name",
                       "letters, digits"},
        LooksErrorCase{"BadHexDigit", [](Json& json) { LOOK(1)["shirt"] = "#12345G"; }, "$.looks[1].shirt",
                       "a colour as \"#RRGGBB\""},
        LooksErrorCase{"ColourWithoutHash", [](Json& json) { LOOK(1)["hat"] = "123456"; }, "$.looks[1].hat",
                       "a colour as"},
        LooksErrorCase{"UnknownRarity", [](Json& json) { LOOK(1)["rarity"] = "Mythic"; }, "$.looks[1].rarity",
                       "one of Common, Uncommon, Rare, Epic, Legendary"},
        LooksErrorCase{"DrawnLegendary", [](Json& json) { LOOK(6).erase("special"); }, "$.looks[6].rarity",
                       "Legendary only on a special look"},
        LooksErrorCase{"NoDrawnEpic", [](Json& json) { LOOK(5)["special"] = true; }, "$.looks",
                       "at least one Epic look that is not special"},
        LooksErrorCase{"MissingExclusiveLook", [](Json& json) { json["looks"].erase(6); }, "$.looks",
                       "a look with id -11"},
        LooksErrorCase{"ZeroScale", [](Json& json) { LOOK(1)["scale"] = 0; }, "$.looks[1].scale",
                       "a scale above 0"},
        LooksErrorCase{"UnsafeFaceIcon", [](Json& json) { LOOK(1)["faceIcon"] = "../face"; },
                       "$.looks[1].faceIcon", "letters, digits"},
        LooksErrorCase{"MissingMale", [](Json& json) { LOOK(2).erase("male"); }, "$.looks[2]",
                       "missing member \"male\""},
        LooksErrorCase{"MarkupInName", [](Json& json) { json["maleNames"][1] = "<b>Finn"; }, "$.maleNames[1]",
                       "without '<', '>'"},
        LooksErrorCase{"EmptyName", [](Json& json) { json["femaleNames"][0] = ""; }, "$.femaleNames[0]",
                       "a name of 1 to 24 characters"},
        LooksErrorCase{"RepeatedName", [](Json& json) { json["maleNames"][1] = "Arlo"; }, "$.maleNames[1]",
                       "not already in the list"},
        LooksErrorCase{"NoFemaleNames", [](Json& json) { json["femaleNames"] = Json::array(); }, "$.femaleNames",
                       "at least one name"},
        LooksErrorCase{"MisspelledMember", [](Json& json) { LOOK(1)["shoes"] = "#000000"; }, "$.looks[1].shoes",
                       "one of the known members"}),
    [](const auto& info) { return std::string(info.param.Name); });
#undef LOOK

TEST(LooksContent, ShippedLooksHoldEnoughNamesAndEveryFixedLook) {
    Engine::AssetRegistry assets;
    ContentFile file = ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "looks.json");
    LumberjackVisualsList& list = Content::LoadLooks(file.Root(), assets);
    assets.EnableAll();

    EXPECT_GE(list.MaleNames().size(), 40u);
    EXPECT_GE(list.FemaleNames().size(), 40u);
    // Captures the log from here on, so that the check after the loop can demand that looking up
    // the fixed ids logged nothing.
    Engine::ScopedLogCapture log;
    for (int id : {Content::FixedLooks::Starter, Content::FixedLooks::Exclusive, Content::FixedLooks::Booster})
        EXPECT_EQ(list.Get(id).Id, id);
    EXPECT_TRUE(log.Sink.Entries().empty());
    EXPECT_TRUE(list.Get(Content::FixedLooks::Starter).Male);  // the first worker is "Bob"
    // Ties the asset name to the fixed id, so renaming the look or giving it another id in the
    // file fails here.
    EXPECT_EQ(assets.Find<LumberjackVisualData>("LookNinja")->Id, Content::FixedLooks::Booster);
    // Every drawn rarity offers both kinds of name.
    for (auto* looks : {&list.CommonVisuals(), &list.UncommonVisuals(), &list.RareVisuals(), &list.EpicVisuals()}) {
        // Reset for each rarity, so a male look in one list cannot make up for a missing one in
        // another.
        bool male = false, female = false;
        // The conditional picks one of the two variables and the assignment sets it, so each look
        // marks its own kind as present.
        for (const LumberjackVisualData* l : *looks) (l->Male ? male : female) = true;
        EXPECT_TRUE(male && female);
    }
}
