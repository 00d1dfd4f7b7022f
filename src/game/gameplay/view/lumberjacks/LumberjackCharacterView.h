#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/visuals/LowPolyShapes.h"

#include <array>

namespace Engine {
class Animator;
class MeshRenderer;
}  // namespace Engine
namespace Data {
class LumberjackVisualData;
}

namespace Gameplay::View::Lumberjacks {

class LumberjackAnimationEventListener;

// The character model of one look: its animator, the hit listener and the part renderers.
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

    using Part = Visuals::LowPolyShapes::WorkerPart;
    using PartRenderers = std::array<Engine::MeshRenderer*, Visuals::LowPolyShapes::WorkerPartCount>;

    LumberjackCharacterView(Engine::Animator* animator, LumberjackAnimationEventListener* listener,
                            const PartRenderers& parts)
        : _animator(animator), _listener(listener), _parts(parts) {}

    Engine::Animator* Animator() const { return _animator; }
    LumberjackAnimationEventListener* AnimationEventListener() const { return _listener; }
    // The body's renderer (a look's own mesh goes there).
    Engine::MeshRenderer* MeshRenderer() const { return PartRenderer(Part::Body); }
    Engine::MeshRenderer* PartRenderer(Part part) const { return _parts[size_t(part)]; }
    // The look it wears; the renderer reads its colours.
    const Data::LumberjackVisualData* Look() const { return _look; }

    // Dresses every part in the look's meshes and material. A look naming its own mesh wears it
    // on the body alone, as a whole figure: the limbs are hidden.
    void Init(const Data::LumberjackVisualData& data);
    void SetLayer(int layer);

    // The stock character: clips with their hit events, triggers, a renderer per part on an
    // object at the part's pivot, and the pose view that moves them.
    static Engine::Prefab MakePrefab(std::string name = "LumberjackCharacter");

private:
    Engine::Animator* _animator;
    LumberjackAnimationEventListener* _listener;
    PartRenderers _parts;
    const Data::LumberjackVisualData* _look = nullptr;
};

}  // namespace Gameplay::View::Lumberjacks
