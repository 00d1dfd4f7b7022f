#pragma once
#include "game/gameplay/actions/WorkerAction.h"

namespace Gameplay::Actions {

// Some trees are too big to fell alone: their chop waits for a start. Sends "waitEvent"
// when the worker's job is one of those and has not started yet, else finishes.
class CheckJobStart : public WorkerAction {
public:
    explicit CheckJobStart(const Engine::Fsm::ActionParameters& p) : _waitEvent(p.StringOr("waitEvent", "WaitForStart")) {}
    void OnEnter() override;

private:
    std::string _waitEvent;
};

}  // namespace Gameplay::Actions
