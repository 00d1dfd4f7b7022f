/*
 * Puts together the object trees behind the three tree stages. The two Make functions build
 * nothing when called: they return a prefab whose Build lambda keeps the assets and does the work
 * for each object it is given. BuildStandingTree works at once on the object passed in. In all
 * three, child objects and their components come first, because the root component takes pointers
 * to them.
 */
#include "game/gameplay/view/trees/TreePrefabs.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/ChoppedTreeViewHud.h"
#include "game/gameplay/view/trees/TreeViewHud.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"

namespace Gameplay::View::Trees::TreePrefabs {

namespace {
Engine::GameObject& Child(Engine::GameObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform());
}
}  // namespace

Engine::Prefab MakeChoppedTree(ChoppedTreeAssets assets) {
    Engine::Prefab prefab;
    // Copied before the move below, which may empty assets.Name.
    prefab.Name = assets.Name;
    prefab.Build = [a = std::move(assets)](Engine::GameObject& obj) {
        auto& model = Child(obj, "Model");
        auto& renderer = model.AddComponent<Engine::MeshRenderer>();
        auto& hudObj = Child(obj, "Hud");
        // Set before the display component is added: ChoppedTreeViewHud::Awake keeps this local
        // height and adds it back each time the trunk is placed.
        hudObj.GetTransform().SetLocalPosition(Engine::Vector3(0, a.HudHeight, 0));
        auto& hud = hudObj.AddComponent<ChoppedTreeViewHud>();
        ChoppedTreeView::Settings s;
        s.MeshFilter = &renderer;
        s.ModelTransform = &model.GetTransform();
        s.HudUi = &hud;
        s.WorldTextTemplate = a.WorldTextTemplate;
        s.ChopSound = a.ChopSound;
        s.TreeFallingSound = a.TreeFallingSound;
        s.TreeImpactSound = a.TreeImpactSound;
        s.JobSystem = a.JobSystem;
        s.ChoppedTreesList = a.ChoppedTreesList;
        // The display subscribes here, once per built object. Later calls to Follow from
        // ChoppedTreeViewHud::Init find the same trunk and return early, so further lives add no
        // second subscription.
        hud.Follow(obj.AddComponent<ChoppedTreeView>(std::move(s)));
    };
    return prefab;
}

Engine::Prefab MakeTruncatedTree(TruncatedTreeAssets assets) {
    Engine::Prefab prefab;
    prefab.Name = assets.Name;
    prefab.Build = [a = std::move(assets)](Engine::GameObject& obj) {
        auto& model = Child(obj, "Model");
        auto& renderer = model.AddComponent<Engine::MeshRenderer>();
        renderer.Mesh = a.Mesh;
        renderer.Material = a.Material;
        obj.AddComponent<TruncatedTreeView>(TruncatedTreeView::Settings{a.JobSystem, a.ActiveTruncatedTrees});
    };
    return prefab;
}

TreeView& BuildStandingTree(Engine::GameObject& obj, TreeView::Settings settings, const StandingTreeAssets& assets) {
    auto& model = Child(obj, "Model");
    auto& renderer = model.AddComponent<Engine::MeshRenderer>();
    renderer.Mesh = assets.Mesh;
    renderer.Material = assets.Material;
    auto& hudObj = Child(obj, "Hud");
    // Any negative HudHeight means the tree's height: -1 with Height 6 puts the display at 6,
    // while 0 keeps it at the foot. settings.Height must be read before settings is moved from
    // below.
    hudObj.GetTransform().SetLocalPosition(
        Engine::Vector3(0, assets.HudHeight >= 0 ? assets.HudHeight : settings.Height, 0));
    auto& hud = hudObj.AddComponent<TreeViewHud>();
    settings.MeshRenderer = &renderer;
    settings.ModelTransform = &model.GetTransform();
    settings.HudUi = &hud;
    return obj.AddComponent<TreeView>(std::move(settings));
}

}  // namespace Gameplay::View::Trees::TreePrefabs
