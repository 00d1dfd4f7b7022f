#pragma once
#include "engine/scene/DataAsset.h"
#include "game/visuals/LowPolyShapes.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine
namespace Data {
class LumberjackVisualData;
class TreeKind;
}  // namespace Data

namespace UI::Styles {
class RarityStyles;
}

namespace Visuals {

// Every mesh and material the game's views wear, made once when the content loads from what
// is loaded by then: the tree kinds, the sub-level layouts (their ground), the worker looks and
// the rarity styles. Shapes face +z; trees, workers and buildings stand on y = 0.
class MeshLibrary : public Engine::DataAsset {
public:
    static constexpr const char* AssetName = "MeshLibrary";
    // Piles are made for 0 (the bare bed) up to this many logs.
    static constexpr int MaxPileLogs = 12;
    // A truck shows the load parts of every count reached: each part holds the logs from the
    // previous count up to its own.
    static constexpr std::array<int, 3> TruckLoadCounts{1, 4, 8};
    static constexpr int MachineryParts = 3;

    // Creates the assets. A taken name (the library built twice, or another asset under one of
    // its names) is refused with std::invalid_argument naming it, before anything is created.
    // The workers' rarity colours come from `rarities` (fallback colours without).
    static MeshLibrary& Build(Engine::AssetRegistry& assets, const UI::Styles::RarityStyles* rarities);
    static MeshLibrary* Find(const Engine::AssetRegistry& assets);

    // How far a felled tree's object sinks when it turns into a stump; its stump mesh is raised
    // by as much, so the stump stands on the ground.
    static float StumpOffsetFor(const Data::TreeKind& kind);

    Engine::Material* Standard() const { return _standard; }
    Engine::Material* GroundMaterial() const { return _ground; }
    Engine::Material* Unlit() const { return _unlit; }

    // By tree kind id; an unknown kind gets the shapes of a generic conifer.
    Engine::Mesh* Tree(const std::string& kindId) const;
    Engine::Mesh* Stump(const std::string& kindId) const;
    Engine::Mesh* Log(const std::string& kindId) const;
    Engine::Mesh* Storage() const { return _storage; }
    // A pile of `logs`, clamped to 0..MaxPileLogs.
    Engine::Mesh* Pile(int logs) const;
    Engine::Mesh* Sawmill() const { return _sawmill; }
    // Machinery part 0..MachineryParts-1; null outside.
    Engine::Mesh* Machinery(int index) const;
    // The wind turbine: mast, head and rotor (LowPolyShapes::TurbineMast ...).
    Engine::Mesh* Turbine(int part) const { return part >= 0 && part < 3 ? _turbine[size_t(part)] : nullptr; }
    Engine::Mesh* TruckBody() const { return _truckBody; }
    Engine::Mesh* Wheel() const { return _wheel; }
    // The load part of one of TruckLoadCounts; null for another count.
    Engine::Mesh* TruckLoad(int logs) const;
    // A part of the worker wearing `look`, shaped about the part's pivot (see LowPolyShapes);
    // a look the library does not know gets the stock worker's. Both legs wear one mesh. Every
    // look has a ring in its rarity's colour; ShowsRarityRing says whether the look wears it.
    Engine::Mesh* WorkerPart(const Data::LumberjackVisualData& look, LowPolyShapes::WorkerPart part) const;
    static bool ShowsRarityRing(const Data::LumberjackVisualData& look);
    // The ground of a sub-level by its id; null for an unknown one.
    Engine::Mesh* Ground(const std::string& subLevelId) const;
    Engine::Mesh* ParticleQuad() const { return _particleQuad; }
    Engine::Mesh* EffectMarker() const { return _effectMarker; }

    const std::vector<Engine::Mesh*>& AllMeshes() const { return _all; }

private:
    struct TreeMeshes {
        Engine::Mesh* Tree = nullptr;
        Engine::Mesh* Stump = nullptr;
        Engine::Mesh* Log = nullptr;
    };
    const TreeMeshes& TreeKindMeshes(const std::string& kindId) const;

    Engine::Material* _standard = nullptr;
    Engine::Material* _ground = nullptr;
    Engine::Material* _unlit = nullptr;
    std::map<std::string, TreeMeshes, std::less<>> _trees;
    TreeMeshes _genericTree;
    Engine::Mesh* _storage = nullptr;
    std::vector<Engine::Mesh*> _piles;
    Engine::Mesh* _sawmill = nullptr;
    std::vector<Engine::Mesh*> _machinery;
    Engine::Mesh* _truckBody = nullptr;
    std::array<Engine::Mesh*, 3> _turbine{};
    Engine::Mesh* _wheel = nullptr;
    std::vector<Engine::Mesh*> _truckLoads;
    using WorkerMeshes = std::array<Engine::Mesh*, LowPolyShapes::WorkerPartCount>;
    std::map<std::string, WorkerMeshes, std::less<>> _workers;  // by look asset name
    WorkerMeshes _stockWorker{};
    Engine::Mesh* _legs = nullptr;
    std::map<std::string, Engine::Mesh*, std::less<>> _grounds;
    Engine::Mesh* _particleQuad = nullptr;
    Engine::Mesh* _effectMarker = nullptr;
    std::vector<Engine::Mesh*> _all;
};

}  // namespace Visuals
