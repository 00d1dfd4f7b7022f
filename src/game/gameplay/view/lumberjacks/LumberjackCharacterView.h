#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Engine {
class Animator;
class MeshRenderer;
}  // namespace Engine
namespace Data {
class LumberjackVisualData;
}

namespace Gameplay::View::Lumberjacks {

class LumberjackAnimationEventListener;

// The character model of one look: its animator, the hit listener and the renderer.
class LumberjackCharacterView : public Engine::Component {
public:
    // Clip names and the animator triggers that switch to them.
    static constexpr const char* IdleClip = "Idle";
    static constexpr const char* WalkClip = "Walk";
    static constexpr const char* ChopClip = "Chop";
    static constexpr const char* TruncateClip = "Truncate";
    static constexpr const char* CarryClip = "Carry";
    // One chop swing at a multiplier of 1; the hit lands at ChopHitAt of it.
    static constexpr float ChopClipSeconds = 2.0f;
    static constexpr float ChopHitAt = 1.4f;
    static constexpr float TruncateClipSeconds = 0.8f;
    static constexpr float TruncateHitAt = 0.55f;

    LumberjackCharacterView(Engine::Animator* animator, LumberjackAnimationEventListener* listener,
                            Engine::MeshRenderer* meshRenderer)
        : _animator(animator), _listener(listener), _meshRenderer(meshRenderer) {}

    Engine::Animator* Animator() const { return _animator; }
    LumberjackAnimationEventListener* AnimationEventListener() const { return _listener; }
    Engine::MeshRenderer* MeshRenderer() const { return _meshRenderer; }
    // The look it wears; the renderer reads its colours.
    const Data::LumberjackVisualData* Look() const { return _look; }

    void Init(const Data::LumberjackVisualData& data);
    void SetLayer(int layer);

    // The stock character: clips with their hit events, triggers, a renderer.
    static Engine::Prefab MakePrefab(std::string name = "LumberjackCharacter");

private:
    Engine::Animator* _animator;
    LumberjackAnimationEventListener* _listener;
    Engine::MeshRenderer* _meshRenderer;
    const Data::LumberjackVisualData* _look = nullptr;
};

}  // namespace Gameplay::View::Lumberjacks
