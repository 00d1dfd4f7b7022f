#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class GameObject;
class NavAgent;
}  // namespace Engine

namespace Engine::Fsm {

class IMover;

// The walking actions' hold on what moves their object: an IMover component if there is
// one, else the object's NavAgent. Reads as gone once that component is destroyed.
class Mover {
public:
    // False when the object has neither.
    bool Bind(GameObject& owner);
    bool IsAlive() const { return bool(_component); }
    bool SetDestination(const Vector3& destination);
    bool Arrived() const;

private:
    Ref<Component> _component;
    IMover* _mover = nullptr;
    NavAgent* _agent = nullptr;
};

}  // namespace Engine::Fsm
