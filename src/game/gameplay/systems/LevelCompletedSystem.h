#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"

#include <limits>

namespace Gameplay::Model {
class LevelModel;
}
namespace Services {
class Currency;
}
namespace Services::CompanyAttributes {
class DoubleCompanyAttribute;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace Services::Season {
class SeasonModel;
}
namespace Gameplay::Systems {

// Watches the open sub-level: publishes how far it is cleared and, once it is done, sells the
// stored logs, marks it completed on the map and opens the level-completed window.
class LevelCompletedSystem : public Engine::Component {
public:
    // The editor-set references.
    struct Setup {
        Model::LevelModel* LevelModel = nullptr;
        Services::Currency* NormalCurrency = nullptr;
        Services::CompanyAttributes::DoubleCompanyAttribute* PricePerLog = nullptr;
        Services::LevelProgress::LevelProgressService* LevelProgressService = nullptr;
        const Services::Season::SeasonModel* Season = nullptr;  // null: no season bonus
    };

    // Game seconds after the last tree fell until the sub-level counts as done anyway.
    static constexpr float NoTreesWaitTime = 30;
    static constexpr double CheckPeriodSeconds = 1;
    static constexpr int CheckDelayFrames = 30;

    explicit LevelCompletedSystem(Setup setup) : _s(setup) {}

    // One check; does nothing while the level model holds no loaded sub-level.
    void CheckLevelProgress();
    bool IsCompleted() const { return _completed; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void LevelCompleted();

    Setup _s;
    Engine::Rx::Disposable _levelCompletedCheck;
    float _noTreesStartTime = std::numeric_limits<float>::max();
    bool _completed = false;
};

}  // namespace Gameplay::Systems
