#pragma once
#include "engine/core/Math.h"

namespace Engine::Fsm {

// A stand-in for a NavAgent (tests, scripted walkers): the walking actions use an IMover
// component of their object when there is one, else the object's NavAgent.
class IMover {
public:
    virtual ~IMover() = default;
    // False when no path can be asked for (no mesh, point far off the mesh).
    virtual bool SetDestination(const Vector3& destination) = 0;
    virtual bool PathPending() const = 0;
    virtual float RemainingDistance() const = 0;
    virtual float StoppingDistance() const = 0;
};

}  // namespace Engine::Fsm
