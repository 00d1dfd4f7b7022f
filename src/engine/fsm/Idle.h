#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/ActionParameters.h"

namespace Engine::Fsm {

// Waits "seconds" of game time, then finishes.
class Idle : public Action {
public:
    explicit Idle(const ActionParameters& p) : _seconds(p.NonNegative("seconds")) {}
    void OnEnter() override;
    void OnUpdate() override;

private:
    double _seconds;
    double _until = 0;
};

}  // namespace Engine::Fsm
