#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace UI::Styles {

// Turns its target one full turn counter-clockwise every 6 s while enabled, on the real
// clock so it also turns while the game clock stands still (a glow, a loading spinner).
class SpinningView : public Engine::Component {
public:
    static constexpr double SecondsPerTurn = 6;

    explicit SpinningView(Engine::Transform* target = nullptr) : _target(target) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Transform* _target;
    Engine::Tween _tween;
};

}  // namespace UI::Styles
