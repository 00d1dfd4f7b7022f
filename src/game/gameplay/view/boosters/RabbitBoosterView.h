#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

#include <cstddef>
#include <vector>

namespace Audio {
class Sound;
}
namespace Engine {
class Transform;
}
namespace Services {
class Currency;
}

namespace Gameplay::View::Boosters {

class AnimalAiControl;

// One drop of the rabbit's run.
struct TickData {
    bool Premium = false;  // true pays gems, false coins
    double Amount = 0;
};

// The rabbit in the level: runs the waypoint chain and drops its reward once a second of real
// time, in a shuffled order of coin and gem drops.
class RabbitBoosterView : public Engine::Component {
public:
    struct Setup {
        AnimalAiControl* AiControl = nullptr;
        Engine::Prefab WorldTextTemplate;
        Services::Currency* NormalCurrency = nullptr;
        Services::Currency* PremiumCurrency = nullptr;
        Audio::Sound* CoinGainSound = nullptr;
        Audio::Sound* GemGainSound = nullptr;
    };
    static constexpr float LabelSeconds = 1.5f;

    explicit RabbitBoosterView(Setup setup) : _s(std::move(setup)) { _usesUpdate = true; }

    // Builds the drop schedule: m = min(duration / 2, gems) gem drops of gems / m and
    // duration - m coin drops of coins / (duration - m), each count rounded up.
    void Init(float duration, double normalCurrencyReward, double bonusCurrencyReward, Engine::Transform* firstWaypoint);

    // Called as the run ends: pays the drops that fall due within the run's length and at
    // most a second from now. The last drop falls due just as the run ends, and which of the
    // two is seen first within a frame must not decide whether it is paid.
    void PayDueAtEnd(float runLength);

    // The drops still to come, in order.
    size_t TicksLeft() const { return _ticks.size() - _nextTick; }
    const TickData* NextTick() const { return TicksLeft() ? &_ticks[_nextTick] : nullptr; }

protected:
    void Update() override;

private:
    void Pay(const TickData& tick);

    Setup _s;
    float _durationUntilTick = 0;
    float _elapsed = 0;  // real seconds since Init
    // A queue read from _nextTick on; rebuilt by each Init.
    std::vector<TickData> _ticks;
    size_t _nextTick = 0;
    std::vector<TickData> _ticksList;
};

}  // namespace Gameplay::View::Boosters
