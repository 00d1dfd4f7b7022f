#pragma once
#include "game/gameplay/view/dropspaces/LogStorage.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Gameplay::View::DropSpaces {

// A storage that shows its stored logs as a pile growing in stages.
class LogPile : public LogStorage {
public:
    struct Stage {
        int Logs = 0;  // the stored count from which this stage shows
        std::vector<Engine::GameObject*> Objects;
    };

    LogPile(Setup setup, std::vector<Stage> stages) : LogStorage(std::move(setup)), _stages(std::move(stages)) {}

    // The stage now shown, or null.
    const Stage* CurrentStage() const { return _currentStage; }

protected:
    void Init() override;

private:
    void ShowStageFor(int logsStored);

    std::vector<Stage> _stages;
    const Stage* _currentStage = nullptr;
};

}  // namespace Gameplay::View::DropSpaces
