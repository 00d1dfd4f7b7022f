#pragma once
#include "game/gameplay/actions/WorkerAction.h"

namespace Gameplay::Actions {

// Hands the carried log to the target storage once it is free, and gains the carrying
// experience.
class DropOffLog : public WorkerAction {
public:
    DropOffLog(const Engine::Fsm::ActionParameters& p, Engine::AssetRegistry& assets);
    void OnEnter() override;
    void OnUpdate() override;

private:
    const Data::ExperienceData& _experienceData;
    Engine::Ref<View::Lumberjacks::LumberjackView> _view;
};

}  // namespace Gameplay::Actions
