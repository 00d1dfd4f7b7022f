#pragma once
#include "engine/scene/Component.h"

namespace Services {
class Currency;
}
namespace Services::PassiveIncome {
class PassiveIncomeData;
}

namespace Services::Statistics {

class StatisticsModel;

// Counts what the game reports on the bus into the lifetime statistics, and the play time.
class StatisticsSystem : public Engine::Component {
public:
    struct Setup {
        StatisticsModel* Model = nullptr;
        const Currency* Coins = nullptr;
        const Currency* Gems = nullptr;
        const PassiveIncome::PassiveIncomeData* Vault = nullptr;
    };
    explicit StatisticsSystem(Setup setup) : _s(setup) { _usesUpdate = true; }

protected:
    void Awake() override;
    void Update() override;

private:
    Setup _s;
};

}  // namespace Services::Statistics
