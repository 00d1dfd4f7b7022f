#pragma once
#include "engine/physics/LayerMask.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldWidget.h"

namespace Engine {
class GameObject;
}

namespace Gameplay::View::Lumberjacks {
class LumberjackHudUi;
}

namespace Gameplay::Selection {

// Marks the worker under the mouse: a ring on the ground at its feet, and its display's label
// put before every other. Nothing is marked while the pointer is over the interface, or where
// no mouse was ever reported (a headless run).
class HoverRing : public Engine::UI::WorldWidget {
public:
    static constexpr float Radius = 0.65f;
    static constexpr float Lift = 0.04f;  // over the ground, so the ring is not lost in it
    static constexpr float MaxDistance = 200;

    explicit HoverRing(Engine::LayerMask selectableLayers);

    // The worker marked this frame, or null.
    const Engine::GameObject* Hovered() const { return _worker.Get(); }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Engine::GameObject* FindWorker();
    void Mark(Engine::GameObject* worker);

    Engine::LayerMask _layers;
    Engine::Ref<Engine::GameObject> _worker;
    Engine::Ref<View::Lumberjacks::LumberjackHudUi> _hud;
};

}  // namespace Gameplay::Selection
