/*
 * Turns parsed JSON into the tree kinds and the placed layouts of the map's sub-levels. The
 * loaders check their input through small helpers for points, paths, rectangles and ids, gathering
 * plain local values, and create registry assets only once those values have passed. Tree kinds
 * must be registered before layouts, because a placed tree is resolved to its kind asset by name.
 * LoadLayouts walks the map, opens one file per sub-level and passes its root to LoadLayout. The
 * checks rely on Fail not returning: the code after them uses the value as valid.
 */
#include "game/content/LayoutsContent.h"

#include "engine/scene/DataAsset.h"
#include "game/data/MapLevelsList.h"
#include "game/data/SubLevelLayout.h"
#include "game/visuals/LowPolyShapes.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace Content {
namespace {
// Limit for either sign, itself allowed: 10000 and -10000 pass, 10000.5 does not.
constexpr double MaxCoordinate = 10000;

// The second number is a z coordinate but is kept in the vector's y, so y means depth on the
// ground throughout these layouts. The count is checked before items[0] and items[1] are touched.
Engine::Vector2 ReadPoint(const ContentNode& node) {
    auto items = node.Items();
    if (items.size() != 2) node.Fail("a point [x, z]");
    double x = items[0].Number(), z = items[1].Number();
    if (std::abs(x) > MaxCoordinate || std::abs(z) > MaxCoordinate) node.Fail("coordinates within ±10000");
    return {float(x), float(z)};
}

// A bad point is reported at its own node, a short list at the list's node. With minPoints 0 an
// empty list is accepted.
std::vector<Engine::Vector2> ReadPath(const ContentNode& node, size_t minPoints) {
    std::vector<Engine::Vector2> out;
    for (const ContentNode& p : node.Items()) out.push_back(ReadPoint(p));
    if (out.size() < minPoints) node.Fail(fmt::format("at least {} points", minPoints));
    return out;
}

// Axis-aligned area on the ground, edges included, so a point lying exactly on Min or Max counts
// as inside.
struct Rect {
    Engine::Vector2 Min, Max;
    bool Contains(const Engine::Vector2& p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
};

// Both axes must be strictly rising, so a rectangle without area is refused: min [0, 0] with max
// [0, 5] fails because 0 < 0 is false.
Rect ReadRect(const ContentNode& node) {
    node.AllowOnly({"min", "max"});
    Rect r{ReadPoint(node.Field("min")), ReadPoint(node.Field("max"))};
    if (!(r.Min.x < r.Max.x && r.Min.y < r.Max.y)) node.Fail("a rectangle whose min is below its max");
    return r;
}

// The caller owns the set and passes a separate one for each list, so tree 1 and storage 1 can
// coexist while a second tree 1 fails. The set stays filled afterwards, which lets later sections
// look ids up in it.
int UniqueId(const ContentNode& node, std::set<int>& seen) {
    int id = node.Int();
    if (!seen.insert(id).second) node.Fail(fmt::format("an id not used before in this list (\"{}\" is)", id));
    return id;
}

// The node serves only to place the error; the point has already been read from it by the caller.
void RequireOnGround(const ContentNode& node, const Rect& ground, const Engine::Vector2& p) {
    if (!ground.Contains(p)) node.Fail("a point on the ground rectangle");
}
}  // namespace

namespace {
// {"shape": "birch", "bark": "#E8E4D8", "wood": "#EAD9B0", "trunkRadius": 0.15, "logRadius": 0.15}
Data::TreeKind::TreeLook ReadLook(const ContentNode& node) {
    node.AllowOnly({"shape", "bark", "wood", "trunkRadius", "logRadius"});
    Data::TreeKind::TreeLook look;
    auto shape = node.Field("shape");
    look.Shape = shape.String();
    // A shape the game cannot draw would quietly look like another.
    if (!Visuals::LowPolyShapes::IsTreeShape(look.Shape))
        shape.Fail(fmt::format("one of the tree shapes the game draws ({})", Visuals::LowPolyShapes::TreeShapes()));
    // The length test limits the colour to six digits without alpha: "#E8E4D8" has 7 characters
    // and passes, a form with two more digits has 9 and fails. It also stands before text[0], so
    // an empty string never reaches the index.
    auto color = [&node](const char* field) {
        auto n = node.Field(field);
        const std::string text = n.String();
        auto c = Engine::Color::FromHex(text);
        if (!c || text.size() != 7 || text[0] != '#') n.Fail(fmt::format("a colour \"#RRGGBB\" (not \"{}\")", text));
        return *c;
    };
    look.Bark = color("bark");
    look.Wood = color("wood");
    // The error is raised on the radius field itself rather than on the whole look. Exactly 2
    // passes, 0 does not.
    auto radius = [&node](const char* field) {
        auto n = node.Field(field);
        const double v = n.Number();
        if (v <= 0 || v > 2) n.Fail("a radius above 0 and at most 2 (metres)");
        return float(v);
    };
    look.TrunkRadius = radius("trunkRadius");
    look.LogRadius = radius("logRadius");
    return look;
}
}  // namespace

// Works in two passes: the first reads every kind into entries, the second creates the assets. A
// mistake in the last kind therefore leaves none of the earlier ones registered.
void LoadTreeKinds(const ContentNode& root, Engine::AssetRegistry& assets) {
    root.AllowOnly({"kinds"});
    struct Entry {
        std::string Id, Name;
        float Start, Trunk, Height;
        int LogValue;
        bool NeedsStart;
        Data::TreeKind::TreeLook Look;
    };
    std::vector<Entry> entries;
    std::set<std::string> ids;
    for (const ContentNode& k : root.Field("kinds").Items()) {
        k.AllowOnly({"id", "name", "startHealth", "trunkHealth", "logValue", "height", "needsStart", "look"});
        Entry e;
        auto idNode = k.Field("id");
        e.Id = idNode.Id();
        // Two different clashes: the set finds an id repeated within this list, which the registry
        // cannot know yet since nothing has been created, while the lookup below finds an asset
        // registered earlier. For the id "pine" the name looked up is "TreeKind_pine".
        if (!ids.insert(e.Id).second) idNode.Fail("a tree kind id not used before");
        if (assets.Find("TreeKind_" + e.Id)) idNode.Fail("an id whose asset name is free");
        e.Name = k.String("name");
        // Shared by the two health values and the height, so the three have the same range: 0 is
        // refused, 1e6 is still allowed.
        auto positive = [&](const char* field) {
            auto n = k.Field(field);
            double v = n.Number();
            if (v <= 0 || v > 1e6) n.Fail("a number above 0 and at most 1e6");
            return float(v);
        };
        e.Start = positive("startHealth");
        e.Trunk = positive("trunkHealth");
        e.Height = positive("height");
        auto lv = k.Field("logValue");
        e.LogValue = lv.Int();
        if (e.LogValue < 1 || e.LogValue > 1000) lv.Fail("a whole number from 1 to 1000");
        e.NeedsStart = k.BoolOr("needsStart", false);
        e.Look = ReadLook(k.Field("look"));
        entries.push_back(e);
    }
    if (entries.empty()) root.Field("kinds").Fail("at least one tree kind");
    // Reached only when every entry is valid. A field added to Entry has to be copied here as
    // well, or the asset keeps its default.
    for (const Entry& e : entries) {
        auto& kind = assets.Create<Data::TreeKind>("TreeKind_" + e.Id);
        kind.Id = e.Id;
        kind.DisplayName = e.Name;
        kind.StartHealth = e.Start;
        kind.TrunkHealth = e.Trunk;
        kind.LogValue = e.LogValue;
        kind.Height = e.Height;
        kind.NeedsStart = e.NeedsStart;
        kind.Look = e.Look;
    }
}

Data::SubLevelLayout& LoadLayout(const ContentNode& root, const std::string& expectedId, Engine::AssetRegistry& assets) {
    root.AllowOnly({"id", "ground", "bounds", "spawnPoint", "trees", "storages", "loadingPlaces", "animalWaypoints",
                    "obstacles"});
    auto idNode = root.Field("id");
    std::string id = idNode.Id();
    // Ties the content to its file: LoadLayouts builds the file name from the same id it passes as
    // expectedId, so a file copied under a new name without changing its id is refused.
    if (id != expectedId) idNode.Fail(fmt::format("the sub-level id \"{}\" of its file name", expectedId));
    const std::string assetName = "Layout_" + id;
    if (assets.Find(assetName)) idNode.Fail("a sub-level whose layout is not loaded yet");

    // A local value, not yet in the registry, collects everything; a failure further down simply
    // drops it.
    Data::SubLevelLayout layout;
    layout.SubLevelId = id;
    Rect ground = ReadRect(root.Field("ground"));
    Rect bounds = ReadRect(root.Field("bounds"));
    layout.GroundMin = ground.Min;
    layout.GroundMax = ground.Max;
    layout.BoundsMin = bounds.Min;
    layout.BoundsMax = bounds.Max;
    auto spawn = root.Field("spawnPoint");
    layout.SpawnPoint = ReadPoint(spawn);
    RequireOnGround(spawn, ground, layout.SpawnPoint);

    std::set<int> treeIds;
    for (const ContentNode& t : root.Field("trees").Items()) {
        t.AllowOnly({"id", "kind", "position", "rotation"});
        Data::SubLevelLayout::TreePlacement p;
        p.Id = UniqueId(t.Field("id"), treeIds);
        auto kindNode = t.Field("kind");
        // The placement keeps a plain pointer to the kind asset, so the kind has to outlive the
        // layout. A null result means that no such kind was registered.
        p.Kind = assets.Find<Data::TreeKind>("TreeKind_" + kindNode.Id());
        if (!p.Kind) kindNode.Fail("the id of a tree kind of trees.json");
        auto pos = t.Field("position");
        p.Position = ReadPoint(pos);
        RequireOnGround(pos, ground, p.Position);
        p.Rotation = float(t.NumberOr("rotation", 0));
        layout.Trees.push_back(p);
    }
    if (layout.Trees.empty()) root.Field("trees").Fail("at least one tree");

    std::set<int> storageIds;
    for (const ContentNode& s : root.Field("storages").Items()) {
        s.AllowOnly({"id", "position", "rotation", "handOver", "pileStages"});
        Data::SubLevelLayout::StoragePlacement p;
        p.Id = UniqueId(s.Field("id"), storageIds);
        auto pos = s.Field("position");
        p.Position = ReadPoint(pos);
        RequireOnGround(pos, ground, p.Position);
        p.Rotation = float(s.NumberOr("rotation", 0));
        p.HandOverPoints = ReadPath(s.Field("handOver"), 1);
        // Starting at -1 lets the first stage be 0 while refusing negatives. Each stage must then
        // exceed the one before: [0, 2, 4] passes, [0, 2, 2] fails at the third item because 2 <=
        // 2. An empty list is accepted.
        int last = -1;
        for (const ContentNode& stage : s.Field("pileStages").Items()) {
            int v = stage.Int();
            if (v <= last || v > 100000) stage.Fail("a rising stored-log count");
            last = v;
            p.PileStages.push_back(v);
        }
        layout.Storages.push_back(std::move(p));
    }
    if (layout.Storages.empty()) root.Field("storages").Fail("at least one storage");

    std::set<int> placeIds;
    for (const ContentNode& l : root.Field("loadingPlaces").Items()) {
        l.AllowOnly({"id", "storage", "position", "entryPath", "exitPath"});
        Data::SubLevelLayout::LoadingPlace p;
        p.Id = UniqueId(l.Field("id"), placeIds);
        auto storageNode = l.Field("storage");
        p.StorageId = storageNode.Int();
        // Depends on the storages having been read above, since storageIds is filled there. Moving
        // this section before them would refuse every loading place.
        if (!storageIds.count(p.StorageId)) storageNode.Fail("the id of a storage of this layout");
        auto pos = l.Field("position");
        p.Position = ReadPoint(pos);
        RequireOnGround(pos, ground, p.Position);
        // Two points are the least that give a path a direction; a single point is refused for
        // entry and exit alike.
        p.EntryPath = ReadPath(l.Field("entryPath"), 2);
        p.ExitPath = ReadPath(l.Field("exitPath"), 2);
        layout.LoadingPlaces.push_back(std::move(p));
    }
    if (layout.LoadingPlaces.empty()) root.Field("loadingPlaces").Fail("at least one loading place");

    // With a minimum of 0, an empty list and an absent member both leave the layout without
    // waypoints.
    if (auto w = root.Optional("animalWaypoints")) layout.AnimalWaypoints = ReadPath(*w, 0);
    if (auto obstacles = root.Optional("obstacles"))
        for (const ContentNode& o : obstacles->Items()) {
            o.AllowOnly({"position", "size"});
            Data::SubLevelLayout::Obstacle ob;
            ob.Position = ReadPoint(o.Field("position"));
            auto size = o.Field("size");
            ob.Size = ReadPoint(size);
            // ReadPoint also admits zero and negative numbers, which suit a position but not a
            // size, hence this extra check. The upper limit of 10000 already comes from ReadPoint.
            if (ob.Size.x <= 0 || ob.Size.y <= 0) size.Fail("a size above 0");
            layout.Obstacles.push_back(ob);
        }

    // The first change to the registry, made after the last check. The members are transferred one
    // by one, so a new member of SubLevelLayout needs its own line here. The lists are moved, so
    // the local layout must not be read afterwards.
    auto& asset = assets.Create<Data::SubLevelLayout>(assetName);
    asset.SubLevelId = layout.SubLevelId;
    asset.GroundMin = layout.GroundMin;
    asset.GroundMax = layout.GroundMax;
    asset.BoundsMin = layout.BoundsMin;
    asset.BoundsMax = layout.BoundsMax;
    asset.SpawnPoint = layout.SpawnPoint;
    asset.Trees = std::move(layout.Trees);
    asset.Storages = std::move(layout.Storages);
    asset.LoadingPlaces = std::move(layout.LoadingPlaces);
    asset.AnimalWaypoints = std::move(layout.AnimalWaypoints);
    asset.Obstacles = std::move(layout.Obstacles);
    return asset;
}

// The result maps each sub-level id to its layout, with plain pointers to assets made through the
// registry; the map does not own them.
std::map<std::string, Data::SubLevelLayout*> LoadLayouts(const std::filesystem::path& folder,
                                                          const Data::MapLevelsList& map, Engine::AssetRegistry& assets) {
    std::map<std::string, Data::SubLevelLayout*> out;
    for (const Data::MapLevel* level : map.Levels)
        for (const Data::MapSubLevel* sub : level->SubLevels) {
            // The sub-level "c1-s1" is read from "c1-s1.json" in the folder. A missing layout
            // cannot be skipped here: each sub-level of the map is loaded.
            ContentFile file = ContentFile::Load(folder / (sub->Id + ".json"));
            out[sub->Id] = &LoadLayout(file.Root(), sub->Id, assets);
        }
    return out;
}

}  // namespace Content
