#pragma once
#include "engine/scene/DataAsset.h"
#include "game/gameplay/model/BoosterType.h"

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

    float NinjaDuration = 120;
    float RabbitDuration = 60;
    float SpeedUpDuration = 120;
    float NormalRewardRabbitPerLevel = 100;

    double NinjaStartTime = 0;
    double RabbitStartTime = 0;
    double SpeedUpStartTime = 0;
    double CurrentNormalReward = 0;
    double CurrentPremiumReward = 0;
    BoosterType BoosterOfferType = BoosterType::Ninja;
    float BoosterOfferTimeRemaining = 0;

    double NinjaDurationRemaining() const { return Remaining(0, NinjaStartTime, NinjaDuration); }
    double RabbitDurationRemaining() const { return Remaining(1, RabbitStartTime, RabbitDuration); }
    double SpeedUpDurationRemaining() const { return Remaining(2, SpeedUpStartTime, SpeedUpDuration); }
    double DurationRemaining(BoosterType type) const;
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
    double Now() const;
    // What is left of a run started at `start` (0: never started). A clock set back neither
    // revives a run seen to end nor makes one last longer than its duration.
    double Remaining(int slot, double start, float duration) const;
    mutable double _endedStart[3] = {0, 0, 0};
};

}  // namespace Gameplay::Model
