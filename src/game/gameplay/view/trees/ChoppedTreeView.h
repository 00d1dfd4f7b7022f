#pragma once
#include "engine/core/Math.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/systems/jobs/Job.h"
#include "game/gameplay/view/trees/DamageLabel.h"
#include "game/gameplay/view/trees/TreeSound.h"

namespace Engine {
class MeshRenderer;
class Transform;
}  // namespace Engine
namespace Gameplay::Model {
class ChoppedTreesList;
}
namespace Gameplay::Systems::Jobs {
class JobSystem;
}

namespace Gameplay::View::Trees {

class TreeView;
class ChoppedTreeViewHud;

// A felled trunk, taken from the pool. It falls over, then offers a Truncate job; cut to
// zero it is replaced by a log and goes back to the pool.
class ChoppedTreeView : public Engine::Component {
public:
    struct Settings {
        Engine::MeshRenderer* MeshFilter = nullptr;  // shows the tree's mesh
        Engine::Transform* ModelTransform = nullptr;
        ChoppedTreeViewHud* HudUi = nullptr;
        Engine::Prefab WorldTextTemplate;
        TreeSound ChopSound;
        TreeSound TreeFallingSound;
        TreeSound TreeImpactSound;
        Systems::Jobs::JobSystem* JobSystem = nullptr;
        Model::ChoppedTreesList* ChoppedTreesList = nullptr;
    };

    static constexpr double FallSeconds = 2.15;
    static constexpr double SinkSeconds = 0.8;
    static constexpr double ImpactAtSeconds = 2.1;
    static constexpr double TruncateShakeSeconds = 0.1;
    // Where a worker stands to cut, in the fallen model's frame.
    static constexpr Engine::Vector3 TruncateJobOffset{-2, 5, 0};

    explicit ChoppedTreeView(Settings settings);

    Engine::Transform* ModelTransform = nullptr;
    float StartHealth = 0;
    Engine::Rx::ReactiveProperty<float> CurrentHealth{0.0f};
    // Set once the trunk has finished falling (or was restored).
    const Engine::Rx::ReadOnlyReactiveProperty<bool>& IsAlive() const { return _isAliveView; }
    TreeView* OriginalTree() const { return _orignalTree.Get(); }

    // The fall after a chop by a worker at `sourcePos`; `stumpOffset` plays no part.
    void InitFromTree(TreeView& tree, const Engine::Vector3& sourcePos, float stumpOffset = 0);
    // Ready: registers the Truncate job and shows the display.
    void Init(const Model::ChoppedTree& record);
    void LoadSaved(const Model::ChoppedTree& record, TreeView& tree);
    // Mid-fall it saves the end pose, so a restore comes back fully fallen.
    Model::ChoppedTree GetData();

    void Truncate(float strength);
    // `removeJob` takes the Truncate job off the board; cutting passes false (the worker holds it).
    void FinishTruncating(bool removeJob);

    const Systems::Jobs::JobPtr& TruncateJob() const { return _thisTruncateJob; }
    bool IsFalling() const { return _lastAnimationTween.IsActive() && !_thisTruncateJob; }
    ChoppedTreeViewHud* Hud() const { return _hudUi; }
    Engine::MeshRenderer* MeshFilter() const { return _meshFilter; }
    Engine::Vector3 FinalPosition() const { return _finalPosition; }
    Engine::Vector3 FinalRotation() const { return _finalRotation; }

    // The fall's Euler angles (degrees) for a worker at `sourcePos`: away from the worker on
    // the ground plane; no tilt when the worker stands at the trunk's own place.
    static Engine::Vector3 FallAngles(const Engine::Vector3& trunkPos, const Engine::Vector3& sourcePos);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopTween();
    void ShowTreeMesh();
    void WatchHealth();
    void SubscribeHealth();
    Engine::Vector3 HudPosition() const;

    Engine::MeshRenderer* _meshFilter = nullptr;
    ChoppedTreeViewHud* _hudUi = nullptr;
    Engine::Prefab _worldTextTemplate;
    DamageLabel _lastDamageText;
    TreeSound _chopSound, _treeFallingSound, _treeImpactSound;
    Systems::Jobs::JobSystem* _jobSystem = nullptr;
    Model::ChoppedTreesList* _choppedTreesList = nullptr;

    Engine::Rx::ReactiveProperty<bool> _isAlive{false};
    Engine::Rx::ReadOnlyReactiveProperty<bool> _isAliveView;
    Engine::Rx::Disposable _healthWatch;
    bool _watchingHealth = false;  // from Init to the end of the life
    Model::ChoppedTree _choppedTree;
    Systems::Jobs::JobPtr _thisTruncateJob;
    // The job of an earlier life, reused when nobody holds it any more.
    Systems::Jobs::JobPtr _spareTruncateJob;
    void RetireTruncateJob();
    Engine::Tween _lastAnimationTween;
    // Followed by reference: the tree may go with its sub-level while this part lives on in the pool.
    Engine::Ref<TreeView> _orignalTree;
    Engine::Vector3 _finalPosition{0};
    Engine::Vector3 _finalRotation{0};
};

}  // namespace Gameplay::View::Trees
