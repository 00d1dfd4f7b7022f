#pragma once
#include "game/gameplay/actions/WorkerAction.h"

namespace Gameplay::Systems::Jobs {
class JobSystem;
}
namespace Gameplay::Model {
class DropPointsList;
}

namespace Gameplay::Actions {

// Lifts the job's log, reserves room for it in the storage with room whose hand-over point
// is nearest, and sets "destination" to that point. Without room anywhere the job goes
// back to the board and "NoJob" is sent.
class PickUpLog : public WorkerAction {
public:
    PickUpLog(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets);
    void OnEnter() override;

private:
    Systems::Jobs::JobSystem& _jobSystem;
    Model::DropPointsList& _dropPoints;
    std::string _destination;
};

}  // namespace Gameplay::Actions
