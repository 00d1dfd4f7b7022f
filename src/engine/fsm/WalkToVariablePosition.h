#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/ActionParameters.h"
#include "engine/fsm/Mover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine::Fsm {

// Walks the object's mover (an IMover component, else its NavAgent) to the position of "variable" (a vector, or an object's
// position) and finishes on arrival. When the target object or the mover is gone, or
// there is no path, it sends "failEvent" if given, else finishes.
class WalkToVariablePosition : public Action {
public:
    explicit WalkToVariablePosition(const ActionParameters& p);
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void Fail();

    std::string _variable;
    std::string _failEvent;
    Mover _mover;
    Ref<GameObject> _target;
    bool _toObject = false;
};

}  // namespace Engine::Fsm
