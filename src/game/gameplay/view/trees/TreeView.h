#pragma once
#include "game/gameplay/view/trees/DamageLabel.h"
#include "engine/scene/Object.h"
#include "engine/core/Math.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/systems/jobs/Job.h"
#include "game/gameplay/view/trees/TreeSound.h"

#include <string>

namespace Engine {
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace Engine
namespace Gameplay::Model {
class CompanyModel;
}
namespace Gameplay::Systems::Jobs {
class JobSystem;
}

namespace Gameplay::View::Trees {

class TreeViewHud;

// A standing tree placed in the scene. It offers a Chop job while alive; at zero health it
// gives the company its log value in XP, leaves a stump and drops a felled trunk.
class TreeView : public Engine::Component {
public:
    // The editor-set values and references.
    struct Settings {
        std::string Name;
        float Height = 0;
        int LogValue = 1;
        bool NeedsStart = false;
        float StartHealth = 0;
        float ChoppedTreeHealth = 0;
        Engine::Mesh* StumpMesh = nullptr;
        float StumpOffset = 0;
        Engine::Prefab ChoppedTreeTemplate;
        Engine::Prefab TruncatedTreeTemplate;
        Engine::MeshRenderer* MeshRenderer = nullptr;
        Engine::Transform* ModelTransform = nullptr;
        Engine::AnimationCurve FallAnimationCurve;
        float FinalPositionYOffset = 0;
        TreeViewHud* HudUi = nullptr;
        Engine::Prefab WorldTextTemplate;  // no builder: no damage numbers
        TreeSound ChopSound;
        int Id = -1;
        Systems::Jobs::JobSystem* JobSystem = nullptr;
        Model::CompanyModel* CompanyModel = nullptr;
    };

    static constexpr double ChopShakeSeconds = 0.7;
    static constexpr float DamageTextSeconds = 1.5f;
    static constexpr float DamageTextOffset = 2.0f;

    TreeView();
    explicit TreeView(Settings settings);
    // Sets every editor value and reference at once (for trees built before their references).
    void Setup(Settings settings);

    std::string Name;
    float Height = 0;
    int LogValue = 1;
    // The chop waits for a start (a colleague's help or the player's tap).
    bool NeedsStart = false;
    float StartHealth = 0;
    float ChoppedTreeHealth = 0;
    Engine::Prefab ChoppedTreeTemplate;
    Engine::Prefab TruncatedTreeTemplate;
    Engine::MeshRenderer* MeshRenderer = nullptr;
    Engine::Transform* ModelTransform = nullptr;
    Engine::AnimationCurve FallAnimationCurve;
    float FinalPositionYOffset = 0;
    int Id = -1;

    Engine::Rx::ReactiveProperty<float> CurrentHealth{0.0f};
    const Engine::Rx::ReadOnlyReactiveProperty<bool>& IsAlive() const { return _isAliveView; }

    // Restores from the level file's record, or starts fresh at StartHealth without one.
    void Load(const Model::Tree* recordOrNull);
    Model::Tree GetTreeData();

    // One chop by a worker standing at `sourcePos`; health may go below zero.
    void Chop(float strength, const Engine::Vector3& sourcePos);
    // `removeJob` takes the Chop job off the board; the chopping worker holds it, so chopping
    // passes false.
    void KillTree(const Engine::Vector3& sourcePos, bool removeJob);
    void SetStump();

    const Systems::Jobs::JobPtr& ChopJob() const { return _thisChopJob; }
    TreeViewHud* Hud() const { return _hudUi; }
    // Where the display sits: damage numbers rise from just above it.
    Engine::Vector3 HudPosition() const;

private:
    void ShowDamage(float strength, const Engine::Vector3& at);

    Engine::Mesh* _stumpMesh = nullptr;
    float _stumpOffset = 0;
    TreeViewHud* _hudUi = nullptr;
    Engine::Prefab _worldTextTemplate;
    TreeSound _chopSound;
    Systems::Jobs::JobSystem* _jobSystem = nullptr;
    Model::CompanyModel* _companyModel = nullptr;

    Engine::Rx::ReactiveProperty<bool> _isAlive{false};
    Engine::Rx::ReadOnlyReactiveProperty<bool> _isAliveView;
    Model::Tree _tree;
    Systems::Jobs::JobPtr _thisChopJob;
    Engine::Tween _lastChopTween;
    DamageLabel _lastDamageText;
};

// The floating "-N" over a chopped tree or trunk, from the pool at `position`. `last` is
// the label of the previous hit on the same tree: it goes, so each hit shows one number.
void ShowDamageNumber(Engine::ObjectPool& pool, const Engine::Prefab& worldTextTemplate, const Engine::Vector3& position, float strength,
                      float duration, float offset, DamageLabel& last);

}  // namespace Gameplay::View::Trees
