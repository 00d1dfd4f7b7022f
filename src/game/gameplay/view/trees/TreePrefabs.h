#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/view/trees/TreeSound.h"
#include "game/gameplay/view/trees/TreeView.h"

#include <string>

namespace Engine {
class GameObject;
class Material;
class Mesh;
}  // namespace Engine
namespace Gameplay::Model {
class ChoppedTreesList;
class TruncatedTreesList;
}  // namespace Gameplay::Model
namespace Gameplay::Systems::Jobs {
class JobSystem;
}

// Builders of the three tree stages: the pooled trunk and log templates, and a standing tree
// placed in a sub-level scene. Each makes the same shape: the component on the root, the model
// as child "Model", the display (where there is one) as child "Hud".
namespace Gameplay::View::Trees::TreePrefabs {

struct ChoppedTreeAssets {
    std::string Name = "ChoppedTree";  // the pool's key
    float HudHeight = 0.5f;            // the display's own local height
    Engine::Prefab WorldTextTemplate;
    TreeSound ChopSound;
    TreeSound TreeFallingSound;
    TreeSound TreeImpactSound;
    Systems::Jobs::JobSystem* JobSystem = nullptr;
    Model::ChoppedTreesList* ChoppedTreesList = nullptr;
};

struct TruncatedTreeAssets {
    std::string Name = "TruncatedTree";  // the pool's key
    Engine::Mesh* Mesh = nullptr;
    Engine::Material* Material = nullptr;
    Systems::Jobs::JobSystem* JobSystem = nullptr;
    Model::TruncatedTreesList* ActiveTruncatedTrees = nullptr;
};

struct StandingTreeAssets {
    Engine::Mesh* Mesh = nullptr;
    Engine::Material* Material = nullptr;
    // Where the display sits above the tree's foot; defaults to the tree's height.
    float HudHeight = -1;
};

// The felled trunk: shows its tree's mesh, so one template serves every kind.
Engine::Prefab MakeChoppedTree(ChoppedTreeAssets assets);
// The cut log of one kind.
Engine::Prefab MakeTruncatedTree(TruncatedTreeAssets assets);

// Makes `obj` a standing tree. The settings' model, renderer and display are filled in here.
TreeView& BuildStandingTree(Engine::GameObject& obj, TreeView::Settings settings, const StandingTreeAssets& assets);

}  // namespace Gameplay::View::Trees::TreePrefabs
