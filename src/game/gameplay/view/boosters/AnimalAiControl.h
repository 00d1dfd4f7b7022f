#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace Gameplay::View::Boosters {

class AnimalWaypoint;

// Runs its object from waypoint to waypoint along the scene's chain, on game time, turning
// to face where it goes.
class AnimalAiControl : public Engine::Component {
public:
    static constexpr float DefaultSpeed = 5;
    static constexpr float ReachDistance = 0.2f;

    explicit AnimalAiControl(float speed = DefaultSpeed) : _speed(speed) { _usesUpdate = true; }

    // Heads for `waypoint`; from there the animal follows the chain by itself. Null stops it.
    void SetTarget(Engine::Transform* waypoint);
    Engine::Transform* Target() const { return _target; }

protected:
    void Update() override;

private:
    Engine::Transform* _target = nullptr;
    float _speed;
};

}  // namespace Gameplay::View::Boosters
