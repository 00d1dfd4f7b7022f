#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/ActionParameters.h"

#include <string>

namespace Engine::Fsm {

// Sets "trigger" on the Animator of the object (or of its children) and finishes.
class SetAnimatorTrigger : public Action {
public:
    explicit SetAnimatorTrigger(const ActionParameters& p);
    void OnEnter() override;

private:
    std::string _trigger;
    int _id;
    bool _warned = false;
};

}  // namespace Engine::Fsm
