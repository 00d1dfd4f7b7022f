#pragma once
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <utility>
#include <vector>

namespace Engine {
class Camera;
}

namespace Gameplay::Selection {

// Turns short presses in the level into selections: a finger (or, with no finger down, the
// left mouse button) lifted within MaxTouchTimeToClick of real time after it went down taps
// the collider under it, unless the point is over the interface.
class ClickSelectionSystem : public Engine::Component {
public:
    static constexpr float MaxTouchTimeToClick = 0.3f;
    static constexpr int MouseKey = -1;
    static constexpr float MaxSelectionDistance = 500;

    explicit ClickSelectionSystem(Engine::LayerMask possibleSelectionLayers);

    // Selects what lies under a screen point (pixels from the top left, like touches).
    // True when an IClickSelectable was selected.
    bool TrySelect(const Engine::Vector2& screenPoint);

protected:
    void Start() override;
    void Update() override;

private:
    void RecordStart(int key, double now);
    // The recorded start of `key`, or a negative value.
    double StartOf(int key) const;

    Engine::LayerMask _possibleSelectionLayers;
    Engine::Ref<Engine::Camera> _camera;
    // Finger id (or MouseKey) to the real time it went down. A flat list: a handful of
    // fingers, and a steady frame allocates nothing.
    std::vector<std::pair<int, double>> _touchStartTimes;
};

}  // namespace Gameplay::Selection
