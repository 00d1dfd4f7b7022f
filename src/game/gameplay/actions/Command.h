#pragma once
#include "game/gameplay/actions/WorkerAction.h"

namespace Gameplay::Actions {

// The worker has walked to a waiting colleague: the colleague's job starts.
class Command : public WorkerAction {
public:
    explicit Command(const Engine::Fsm::ActionParameters&) {}
    void OnEnter() override;
};

}  // namespace Gameplay::Actions
