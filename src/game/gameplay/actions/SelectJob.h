#pragma once
#include "game/gameplay/actions/WorkerAction.h"

namespace Gameplay::Systems::Jobs {
class JobSystem;
}
namespace Gameplay::Model {
class DropPointsList;
}

namespace Gameplay::Actions {

// Takes the nearest job the worker may do off the board and sends its kind as the event
// ("Chop", "Truncate", "Carry", "Command"), or "Wander" / "NoJob" when there is none.
class SelectJob : public WorkerAction {
public:
    SelectJob(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets);
    void OnEnter() override;

private:
    Systems::Jobs::JobSystem& _jobSystem;
    Model::DropPointsList& _dropPoints;
    std::string _jobPosition;
};

}  // namespace Gameplay::Actions
