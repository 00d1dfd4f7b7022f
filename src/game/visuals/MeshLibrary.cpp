/*
 * Turns the loaded tree kinds, worker looks and ground layouts into named mesh assets in two
 * phases, then answers lookups by id, count or part. Build first lists recipes, which pair a name
 * with a shape function and a place in the library, and creates nothing while it does so. Once the
 * names pass their checks it makes the library, the materials and then the meshes in recipe order.
 * The lookups hand out stored pointers: an unknown tree kind or look falls back to generic shapes,
 * while an unknown ground, machinery index or truck load count gives null.
 */
#include "game/visuals/MeshLibrary.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/data/LumberjackVisualData.h"
#include "game/data/SubLevelLayout.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/visuals/LowPolyShapes.h"
#include "game/visuals/MeshBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <utility>

namespace Visuals {
namespace {

using Gameplay::Model::LumberjackRarity;

constexpr const char* StandardMaterialName = "MaterialStandard";
constexpr const char* GroundMaterialName = "MaterialGround";
constexpr const char* UnlitMaterialName = "MaterialUnlit";

// Used where the content has no rarity styles.
Engine::Color FallbackRarityColor(LumberjackRarity rarity) {
    // Common has no case of its own and takes the grey of the default branch.
    switch (rarity) {
        case LumberjackRarity::Uncommon: return Rgb(0x45A349);
        case LumberjackRarity::Rare: return Rgb(0x64AEF5);
        case LumberjackRarity::Epic: return Rgb(0xDDB8FF);
        case LumberjackRarity::Legendary: return Rgb(0xFFF09A);
        default: return Rgb(0x808080);
    }
}

LowPolyShapes::WorkerColors ColorsOf(const Data::LumberjackVisualData& look, const UI::Styles::RarityStyles* styles) {
    LowPolyShapes::WorkerColors c;
    c.Skin = look.BodyColor;
    c.Shirt = look.ShirtColor;
    c.Hat = look.HatColor;
    c.Rarity = styles ? styles->GetColor(look.Rarity) : FallbackRarityColor(look.Rarity);
    return c;
}

// One mesh still to be made. Make draws the shape into the shared builder, and Store puts the
// finished mesh's pointer in its library field. Store may run only after the library exists,
// because it writes through Build's `lib`.
struct Recipe {
    std::string Name;
    std::function<void(MeshBuilder&)> Make;
    std::function<void(Engine::Mesh*)> Store;
};

}  // namespace

namespace {
LowPolyShapes::TreeStyle StyleOf(const Data::TreeKind& kind) {
    return {kind.Look.Shape, kind.Look.Bark, kind.Look.Wood, kind.Look.TrunkRadius, kind.Look.LogRadius};
}
}  // namespace

MeshLibrary* MeshLibrary::Find(const Engine::AssetRegistry& assets) { return assets.Find<MeshLibrary>(AssetName); }

// Build raises the stump mesh by this same value, so the code that lowers the felled object has to
// take its distance from here. A kind 10 high gives 9.
float MeshLibrary::StumpOffsetFor(const Data::TreeKind& kind) { return kind.Height * 0.9f; }

MeshLibrary& MeshLibrary::Build(Engine::AssetRegistry& assets, const UI::Styles::RarityStyles* styles) {
    namespace S = LowPolyShapes;
    // The recipes store into a library made only once every name is known to be free.
    MeshLibrary* lib = nullptr;
    // The Store functions capture `lib` by reference and not its present null value; they run
    // later in this same call, after `lib` is set. Keeping the recipes beyond Build would leave
    // those references dangling.
    std::vector<Recipe> recipes;
    auto add = [&](std::string name, std::function<void(MeshBuilder&)> make, std::function<void(Engine::Mesh*)> store) {
        recipes.push_back({std::move(name), std::move(make), std::move(store)});
    };

    // A default-constructed kind supplies the generic shapes, so unknown kinds follow the member
    // defaults of TreeKind.
    const Data::TreeKind genericKind;
    const S::TreeStyle genericStyle = StyleOf(genericKind);
    const float genericHeight = genericKind.Height, genericLift = StumpOffsetFor(genericKind);
    add("MeshTree", [genericStyle, genericHeight](MeshBuilder& b) { S::Tree(b, genericStyle, genericHeight); },
        [&](Engine::Mesh* m) { lib->_genericTree.Tree = m; });
    add("MeshStump", [genericStyle, genericLift](MeshBuilder& b) { S::Stump(b, genericStyle, genericLift); },
        [&](Engine::Mesh* m) { lib->_genericTree.Stump = m; });
    add("MeshLog", [genericStyle](MeshBuilder& b) { S::Log(b, genericStyle); },
        [&](Engine::Mesh* m) { lib->_genericTree.Log = m; });
    for (const Data::TreeKind* kind : assets.FindAll<Data::TreeKind>()) {
        // Id, style and sizes are copied into the recipes, as these variables are gone when the
        // recipes run. Two kinds with one id would share an entry in _trees, but their equal mesh
        // names get them refused first.
        const std::string id = kind->Id;
        const S::TreeStyle style = StyleOf(*kind);
        const float height = kind->Height, lift = StumpOffsetFor(*kind);
        add("MeshTree_" + id, [style, height](MeshBuilder& b) { S::Tree(b, style, height); },
            [&lib, id](Engine::Mesh* m) { lib->_trees[id].Tree = m; });
        add("MeshStump_" + id, [style, lift](MeshBuilder& b) { S::Stump(b, style, lift); },
            [&lib, id](Engine::Mesh* m) { lib->_trees[id].Stump = m; });
        add("MeshLog_" + id, [style](MeshBuilder& b) { S::Log(b, style); },
            [&lib, id](Engine::Mesh* m) { lib->_trees[id].Log = m; });
    }
    add("MeshStorage", S::Storage, [&](Engine::Mesh* m) { lib->_storage = m; });
    // Both ends are included, which gives 13 meshes for 0 to 12 logs. They are stored in this
    // order, so the position in _piles is the number of logs, and Pile relies on that.
    for (int logs = 0; logs <= MaxPileLogs; ++logs)
        add(fmt::format("MeshPile_{}", logs), [logs](MeshBuilder& b) { S::Pile(b, logs); },
            [&](Engine::Mesh* m) { lib->_piles.push_back(m); });
    add("MeshSawmill", S::Sawmill, [&](Engine::Mesh* m) { lib->_sawmill = m; });
    for (int i = 0; i < MachineryParts; ++i)
        add(fmt::format("MeshMachinery_{}", i), [i](MeshBuilder& b) { S::Machinery(b, i); },
            [&](Engine::Mesh* m) { lib->_machinery.push_back(m); });
    add("MeshTurbineMast", S::TurbineMast, [&](Engine::Mesh* m) { lib->_turbine[0] = m; });
    add("MeshTurbineHead", S::TurbineHead, [&](Engine::Mesh* m) { lib->_turbine[1] = m; });
    add("MeshTurbineRotor", S::TurbineRotor, [&](Engine::Mesh* m) { lib->_turbine[2] = m; });
    add("MeshTruckBody", S::TruckBody, [&](Engine::Mesh* m) { lib->_truckBody = m; });
    add("MeshTruckWheel", S::Wheel, [&](Engine::Mesh* m) { lib->_wheel = m; });
    for (size_t i = 0; i < TruckLoadCounts.size(); ++i) {
        // With counts 1, 4 and 8 the parts cover 0 to 1, 1 to 4 and 4 to 8, adding one, three and
        // four logs. The counts must stay ascending for the parts to add up.
        const int first = i == 0 ? 0 : TruckLoadCounts[i - 1], end = TruckLoadCounts[i];
        add(fmt::format("MeshTruckLoad_{}", end), [first, end](MeshBuilder& b) { S::TruckLoad(b, first, end); },
            [&](Engine::Mesh* m) { lib->_truckLoads.push_back(m); });
    }
    // A worker's parts: the legs are the same for every look, the rest wears the look's colours.
    add("MeshWorkerLeg", [](MeshBuilder& b) { S::WorkerPartShape(b, S::WorkerPart::LeftLeg, {}); },
        [&](Engine::Mesh* m) { lib->_legs = m; });
    // Lists the four coloured parts of one worker. `slot` is a function because the array it
    // returns lies in a library that does not exist yet; the store keeps a copy of it, since the
    // parameter is gone by then. The leg places of the array stay null, and WorkerPart answers for
    // legs before it reads the array.
    auto addWorker = [&](const std::string& prefix, const S::WorkerColors& colors, std::function<WorkerMeshes&()> slot) {
        for (S::WorkerPart part : {S::WorkerPart::Body, S::WorkerPart::AxeArm, S::WorkerPart::FreeArm, S::WorkerPart::RarityRing})
            add(fmt::format("{}_{}", prefix, S::WorkerPartName(part)), [colors, part](MeshBuilder& b) { S::WorkerPartShape(b, part, colors); },
                [slot, part](Engine::Mesh* m) { slot()[size_t(part)] = m; });
    };
    // The stock look keeps the default rarity and passes through ColorsOf like a loaded one, so
    // its ring colour follows `styles` too.
    Data::LumberjackVisualData stockLook;
    stockLook.BodyColor = Rgb(0xE0AC69);
    stockLook.ShirtColor = Rgb(0xB03A2E);
    stockLook.HatColor = Rgb(0x6E4B2A);
    addWorker("MeshWorker", ColorsOf(stockLook, styles), [&lib]() -> WorkerMeshes& { return lib->_stockWorker; });
    for (const Data::LumberjackVisualData* look : assets.FindAll<Data::LumberjackVisualData>()) {
        const std::string lookName = look->Name();
        addWorker("MeshWorker_" + lookName, ColorsOf(*look, styles),
                  [&lib, lookName]() -> WorkerMeshes& { return lib->_workers[lookName]; });
    }
    for (const Data::SubLevelLayout* layout : assets.FindAll<Data::SubLevelLayout>()) {
        const std::string id = layout->SubLevelId;
        const Engine::Vector2 lo = layout->GroundMin, hi = layout->GroundMax;
        add("MeshGround_" + id, [lo, hi](MeshBuilder& b) { S::Ground(b, lo, hi); },
            [&lib, id](Engine::Mesh* m) { lib->_grounds[id] = m; });
    }
    add("MeshParticleQuad", S::ParticleQuad, [&](Engine::Mesh* m) { lib->_particleQuad = m; });
    add("MeshEffectMarker", S::EffectMarker, [&](Engine::Mesh* m) { lib->_effectMarker = m; });

    // Every name is checked before the first asset is made, so a refusal leaves no half library.
    if (assets.Find(AssetName))
        throw std::invalid_argument(
            fmt::format("mesh library: \"{}\" exists already (it is made once, when the content loads)", AssetName));
    // Starting the set with the library and material names catches a mesh that clashes with one of
    // them, as well as two meshes with one name, for which insert reports false. The set then
    // serves as the list of names to look up in the registry.
    std::set<std::string, std::less<>> names{AssetName, StandardMaterialName, GroundMaterialName, UnlitMaterialName};
    for (const Recipe& r : recipes)
        if (!names.insert(r.Name).second)
            throw std::invalid_argument(fmt::format("mesh library: two meshes would be named \"{}\"", r.Name));
    for (const std::string& name : names)
        if (assets.Find(name))
            throw std::invalid_argument(fmt::format(
                "mesh library: an asset named \"{}\" exists already (the library is made once, when the content loads)", name));

    lib = &assets.Create<MeshLibrary>(AssetName);
    auto material = [&](const char* name, const char* shader) {
        auto& m = assets.Create<Engine::Material>(name);
        m.ShaderName = shader;
        m.Color = Engine::Color{1, 1, 1, 1};
        return &m;
    };
    lib->_standard = material(StandardMaterialName, "Standard");
    lib->_ground = material(GroundMaterialName, "Ground");
    lib->_unlit = material(UnlitMaterialName, "Unlit");

    // One builder serves all recipes. Resetting its transform after a mesh keeps a placement set
    // by one shape from carrying over into the next.
    MeshBuilder builder;
    for (Recipe& r : recipes) {
        auto& mesh = assets.Create<Engine::Mesh>(r.Name);
        r.Make(builder);
        builder.BuildInto(mesh);
        builder.ResetTransform();
        r.Store(&mesh);
        lib->_all.push_back(&mesh);
    }
    return *lib;
}

// The fallback covers the whole set, so tree, stump and log come from one kind and fit together.
const MeshLibrary::TreeMeshes& MeshLibrary::TreeKindMeshes(const std::string& kindId) const {
    auto it = _trees.find(kindId);
    return it == _trees.end() ? _genericTree : it->second;
}

Engine::Mesh* MeshLibrary::Tree(const std::string& kindId) const { return TreeKindMeshes(kindId).Tree; }
Engine::Mesh* MeshLibrary::Stump(const std::string& kindId) const { return TreeKindMeshes(kindId).Stump; }
Engine::Mesh* MeshLibrary::Log(const std::string& kindId) const { return TreeKindMeshes(kindId).Log; }

Engine::Mesh* MeshLibrary::Pile(int logs) const {
    // Without this check the upper bound would be -1, below the lower one, which std::clamp does
    // not allow. With 13 piles, 20 logs give the pile of 12 and -3 gives the bare bed.
    if (_piles.empty()) return nullptr;
    return _piles[size_t(std::clamp(logs, 0, int(_piles.size()) - 1))];
}

Engine::Mesh* MeshLibrary::Machinery(int index) const {
    return index >= 0 && size_t(index) < _machinery.size() ? _machinery[size_t(index)] : nullptr;
}

Engine::Mesh* MeshLibrary::TruckLoad(int logs) const {
    // The count must match exactly: 4 finds the second part, while 5 finds none. To show 5 logs a
    // caller asks for 1 and 4.
    for (size_t i = 0; i < TruckLoadCounts.size() && i < _truckLoads.size(); ++i)
        if (TruckLoadCounts[i] == logs) return _truckLoads[i];
    return nullptr;
}

Engine::Mesh* MeshLibrary::WorkerPart(const Data::LumberjackVisualData& look, LowPolyShapes::WorkerPart part) const {
    if (part == LowPolyShapes::WorkerPart::LeftLeg || part == LowPolyShapes::WorkerPart::RightLeg) return _legs;
    const size_t index = size_t(part);
    if (index >= _stockWorker.size()) return nullptr;
    // A look loaded after Build has no entry here and wears the stock parts, ring colour included,
    // whatever its own rarity.
    auto it = _workers.find(look.Name());
    return (it == _workers.end() ? _stockWorker : it->second)[index];
}

bool MeshLibrary::ShowsRarityRing(const Data::LumberjackVisualData& look) { return look.Rarity != LumberjackRarity::Common; }

Engine::Mesh* MeshLibrary::Ground(const std::string& subLevelId) const {
    auto it = _grounds.find(subLevelId);
    return it == _grounds.end() ? nullptr : it->second;
}

}  // namespace Visuals
