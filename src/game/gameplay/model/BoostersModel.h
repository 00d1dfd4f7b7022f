#pragma once
#include "engine/scene/DataAsset.h"
#include "game/gameplay/model/BoosterType.h"

#include <array>
#include <cstddef>

namespace Gameplay::Systems::Boosters {
class BoostersService;
}

namespace Gameplay::Model {

// The shared booster state: when each booster was last started and what is on offer.
// Nothing is saved, so every booster ends with the game. Run times are wall-clock time:
// a booster keeps counting while the game sits paused in the background.
class BoostersModel : public Engine::DataAsset {
public:
    static constexpr const char* AssetName = "BoostersModel";
    static constexpr float SpeedUpAmount = 3.0f;

    // Set by the offer service on its first frame.
    Systems::Boosters::BoostersService* BoostersService = nullptr;

    // By BoosterType: how long a run lasts (from boosters.json) and when the latest began (0: never).
    std::array<float, BoosterTypeCount> Durations{120, 60, 120};
    std::array<double, BoosterTypeCount> StartTimes{};
    float NormalRewardRabbitPerLevel = 100;

    double CurrentNormalReward = 0;
    double CurrentPremiumReward = 0;
    BoosterType BoosterOfferType = BoosterType::Ninja;
    float BoosterOfferTimeRemaining = 0;

    float& Duration(BoosterType type) { return Durations[std::size_t(type)]; }
    float Duration(BoosterType type) const { return Durations[std::size_t(type)]; }
    double DurationRemaining(BoosterType type) const;
    double NinjaDurationRemaining() const { return DurationRemaining(BoosterType::Ninja); }
    double RabbitDurationRemaining() const { return DurationRemaining(BoosterType::Rabbit); }
    double SpeedUpDurationRemaining() const { return DurationRemaining(BoosterType::SpeedUp); }
    bool NinjaEnabled() const { return NinjaDurationRemaining() > 0; }
    bool RabbitEnabled() const { return RabbitDurationRemaining() > 0; }
    bool SpeedUpEnabled() const { return SpeedUpDurationRemaining() > 0; }
    bool Enabled(BoosterType type) const { return DurationRemaining(type) > 0; }
    float TimeScale() const { return SpeedUpDurationRemaining() > 0 ? SpeedUpAmount : 1.0f; }
    bool AnyBoosterOfferRunning() const { return BoosterOfferTimeRemaining > 0; }

    // Starts (or restarts for its full duration) a booster now.
    void Start(BoosterType type);

protected:
    void OnEnable() override;

private:
    // The wall clock as the boosters see it: a clock set back counts as no time passing,
    // so a running booster neither comes back nor gains time; set forward, it ends sooner.
    double Now() const;
    // What is left of a run started at `start` (0: never started).
    double Remaining(double start, float duration) const;
    mutable double _latestWall = 0;
    mutable double _setBack = 0;
};

}  // namespace Gameplay::Model
