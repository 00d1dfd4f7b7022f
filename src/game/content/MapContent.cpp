/*
 * Builds the map of levels and sub-levels from JSON as linked data assets. MapReader first turns
 * the whole file into plain nested entries, checking ranges and the uniqueness of ids and scene
 * names on the way. LoadMap then walks the entries in order, creates an asset for each and sets
 * indices, parents and next pointers from their position. The order in the file is therefore the
 * order of play, and moving an item changes its index and its links.
 */
#include "game/content/MapContent.h"
#include "game/content/IconsContent.h"

#include "engine/scene/DataAsset.h"
#include "game/data/MapLevelsList.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Content {
namespace {

// Not registered yet while the file is being read, so ReadId compares ids with it explicitly as
// well as searching the registry.
constexpr const char* ListAssetName = "MapLevelsList";
constexpr double MaxAmount = 1e12;

// Checked values of one sub-level, waiting for the rest of the file to pass. Without a treasure
// HasTreasure stays false and its three amounts stay 0.
struct SubLevelEntry {
    std::string Id, Name, SceneName;
    float PassiveIncomePerSecond = 0;
    float CompleteCoins = 0, CompleteGems = 0, CompleteAdBonusCoins = 0;
    bool HasTreasure = false;
    float TreasureCoins = 0, TreasureAdBonusCoins = 0, TreasureGems = 0;
    bool NativeReview = false, CustomReview = false;
};

struct LevelEntry {
    std::string Id, Name, FlagSprite;
    std::vector<SubLevelEntry> SubLevels;
};


// Tests the length only; a string of blanks counts as non-empty.
std::string NonEmptyString(const ContentNode& node) {
    std::string s = node.String();
    if (s.empty()) node.Fail("a non-empty string");
    return s;
}

// Both ends are allowed, so a reward of 0 is valid. The range is checked on the double, before it
// is narrowed to float.
float Amount(const ContentNode& node) {
    double d = node.Number();
    if (d < 0 || d > MaxAmount) node.Fail("a number from 0 to 1e12");
    return float(d);
}

// A single reader must see the whole file: its two records span all levels, so a clash between
// sub-levels of different levels is found too.
class MapReader {
public:
    explicit MapReader(const Engine::AssetRegistry& assets) : _assets(assets) {}

    std::vector<LevelEntry> Read(const ContentNode& root) {
        root.AllowOnly({"levels"});
        ContentNode levelsNode = root.Field("levels");
        std::vector<LevelEntry> levels;
        for (const ContentNode& l : levelsNode.Items()) levels.push_back(ReadLevel(l));
        if (levels.empty()) levelsNode.Fail("at least one level");
        return levels;
    }

private:
    // The level's id is recorded before its sub-levels are read. If a level "c1" holds a sub-level
    // also called "c1", the error is raised at the sub-level and points back to the level.
    LevelEntry ReadLevel(const ContentNode& node) {
        node.AllowOnly({"id", "name", "flagSprite", "subLevels"});
        LevelEntry level;
        level.Id = ReadId(node.Field("id"));
        level.Name = NonEmptyString(node.Field("name"));
        level.FlagSprite = IconId(node.Field("flagSprite"), _assets);
        ContentNode subsNode = node.Field("subLevels");
        for (const ContentNode& s : subsNode.Items()) level.SubLevels.push_back(ReadSubLevel(s));
        // Opening a level starts its first sub-level, so a level needs one.
        if (level.SubLevels.empty()) subsNode.Fail("at least one sub-level");
        return level;
    }

    SubLevelEntry ReadSubLevel(const ContentNode& node) {
        node.AllowOnly({"id", "name", "scene", "passiveIncomePerSecond", "completeReward", "treasure",
                         "showCustomReviewDialogOnFinish", "showNativeReviewDialogOnFinish"});
        SubLevelEntry sub;
        sub.Id = ReadId(node.Field("id"));
        sub.Name = NonEmptyString(node.Field("name"));

        ContentNode sceneNode = node.Field("scene");
        sub.SceneName = NonEmptyString(sceneNode);
        // Scene names have a record apart from the ids, so a scene may share its text with an id
        // but not with another scene.
        auto [scene, fresh] = _scenePaths.emplace(sub.SceneName, sceneNode.Path());
        if (!fresh)
            sceneNode.Fail(fmt::format("a scene name no other sub-level uses (\"{}\" is also at {})", sub.SceneName,
                                       scene->second));

        sub.PassiveIncomePerSecond = Amount(node.Field("passiveIncomePerSecond"));

        ContentNode reward = node.Field("completeReward");
        reward.AllowOnly({"coins", "gems", "adBonusCoins"});
        sub.CompleteCoins = Amount(reward.Field("coins"));
        sub.CompleteGems = Amount(reward.Field("gems"));
        sub.CompleteAdBonusCoins = Amount(reward.Field("adBonusCoins"));

        // The treasure is optional as a whole, but once present it needs all three amounts. One
        // made of zeros still sets HasTreasure.
        if (auto treasure = node.Optional("treasure")) {
            treasure->AllowOnly({"coins", "adBonusCoins", "gems"});
            sub.HasTreasure = true;
            sub.TreasureCoins = Amount(treasure->Field("coins"));
            sub.TreasureAdBonusCoins = Amount(treasure->Field("adBonusCoins"));
            sub.TreasureGems = Amount(treasure->Field("gems"));
        }
        sub.CustomReview = node.BoolOr("showCustomReviewDialogOnFinish", false);
        sub.NativeReview = node.BoolOr("showNativeReviewDialogOnFinish", false);
        return sub;
    }

    // Used for levels and sub-levels alike, which puts both into one set of names, as both become
    // assets named by id. On a duplicate, emplace keeps the first path for the message.
    std::string ReadId(const ContentNode& node) {
        std::string id = node.Id();
        auto [it, fresh] = _idPaths.emplace(id, node.Path());
        if (!fresh)
            node.Fail(fmt::format("an id no other level or sub-level uses (\"{}\" is also at {})", id, it->second));
        // Assets are registered by id; a clash would silently replace the other asset.
        if (id == ListAssetName || _assets.Find(id))
            node.Fail(fmt::format("an id that is not the name of another data asset (\"{}\" is)", id));
        return id;
    }

    const Engine::AssetRegistry& _assets;
    std::unordered_map<std::string, std::string> _idPaths;
    std::unordered_map<std::string, std::string> _scenePaths;
};

}  // namespace

Data::MapLevelsList& LoadMap(const ContentNode& root, Engine::AssetRegistry& assets) {
    // Check everything first, so broken content leaves the registry untouched.
    std::vector<LevelEntry> entries = MapReader(assets).Read(root);

    auto& list = assets.Create<Data::MapLevelsList>(ListAssetName);
    // Counts sub-levels across the whole map from 1, while Index starts again from 0 in each
    // level. With two sub-levels in the first level and one in the second, GlobalIndex runs 1, 2,
    // 3 and Index 0, 1, 0.
    int globalIndex = 1;
    Data::MapLevel* previousLevel = nullptr;
    for (const LevelEntry& e : entries) {
        auto& level = assets.Create<Data::MapLevel>(e.Id);
        level.Id = e.Id;
        level.Name = e.Name;
        level.FlagSprite = e.FlagSprite;
        // Taken before the level is appended, so the list's size is the level's zero-based
        // position.
        level.Index = int(list.Levels.size());
        // A level can be linked only once its successor exists, so the link is set from the
        // following round. The last level gets no NextLevel here.
        if (previousLevel) previousLevel->NextLevel = &level;
        previousLevel = &level;
        list.Levels.push_back(&level);

        // Starts empty for each level, so the chain of NextSubLevel ends with the level's last
        // sub-level and does not run on into the next level.
        Data::MapSubLevel* previousSub = nullptr;
        for (const SubLevelEntry& s : e.SubLevels) {
            auto& sub = assets.Create<Data::MapSubLevel>(s.Id);
            sub.Id = s.Id;
            sub.Name = s.Name;
            sub.SceneName = s.SceneName;
            sub.PassiveIncomePerSecond = s.PassiveIncomePerSecond;
            sub.NormalCurrencyCompleteReward = s.CompleteCoins;
            sub.PremiumCurrencyCompleteReward = s.CompleteGems;
            sub.AdNormalCurrencyBonusReward = s.CompleteAdBonusCoins;
            sub.ShowNativeReviewDialogOnFinish = s.NativeReview;
            sub.ShowCustomReviewDialogOnFinish = s.CustomReview;
            sub.HasReward = s.HasTreasure;
            sub.NormalCurrencyTreasureReward = s.TreasureCoins;
            sub.NormalCurrencyAdBonusTreasureReward = s.TreasureAdBonusCoins;
            sub.PremiumCurrencyTreasureReward = s.TreasureGems;
            // Like the level's index, this must be read before the push_back below, or positions
            // would start at 1.
            sub.Index = int(level.SubLevels.size());
            sub.GlobalIndex = globalIndex++;
            sub.ParentLevel = &level;
            if (previousSub) previousSub->NextSubLevel = &sub;
            previousSub = &sub;
            level.SubLevels.push_back(&sub);
        }
    }
    return list;
}

}  // namespace Content
