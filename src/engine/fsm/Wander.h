#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/ActionParameters.h"
#include "engine/fsm/Mover.h"

#include <string>

namespace Engine::Fsm {

// Walks to a random point within "radius" (on the ground plane) of "center" (a vector or
// object variable; by default where the object stands on entering), then finishes.
// Moves with an IMover component, else the object's NavAgent.
class Wander : public Action {
public:
    explicit Wander(const ActionParameters& p);
    void OnEnter() override;
    void OnUpdate() override;

private:
    float _radius;
    std::string _center;
    Mover _mover;
};

}  // namespace Engine::Fsm
