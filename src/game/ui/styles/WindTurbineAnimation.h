#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace UI::Styles {

// A wind turbine that turns by itself: the rotor without end, the head slowly looking left
// and right (game time).
class WindTurbineAnimation : public Engine::Component {
public:
    WindTurbineAnimation(Engine::Transform* headTransform, Engine::Transform* rotationTransform)
        : _headTransform(headTransform), _rotationTransform(rotationTransform) {}

protected:
    void Start() override;

private:
    Engine::Transform* _headTransform;
    Engine::Transform* _rotationTransform;
};

}  // namespace UI::Styles
