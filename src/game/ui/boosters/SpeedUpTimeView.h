#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI
namespace Gameplay::Model {
class BoostersModel;
}

namespace UI::Boosters {

// Keeps the global time scale in line with the speed-up booster, and lets the player speed
// the game up for a moment by tapping. The time scale is the booster's factor times the tap
// multiplier; while it is 0 or less (the game clock is stopped) this view leaves it alone.
class SpeedUpTimeView : public Engine::Component {
public:
    struct Setup {
        Engine::UI::Button* Button = nullptr;
        Engine::UI::Image* FillImage = nullptr;
        const Gameplay::Model::BoostersModel* BoostersModel = nullptr;
        float TimePerTap = 1;
        float MaxTime = 1;
        float SpeedAmount = 2;
    };
    static constexpr double ChangeSeconds = 0.1;

    explicit SpeedUpTimeView(Setup setup);

    void AddSpeedUpTime(float time);
    void RemoveSpeedUpTime(float time);

    bool IsOn() const { return _isOn; }
    float SpeedUpTimeRemaining() const { return _speedUpTimeRemaining; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float BoosterTimeScale() const;
    // Moves the global time scale to `to` over ChangeSeconds of real time.
    void ChangeTimeScale(double to);
    void StopChange();

    Setup _s;
    Engine::Tween _lastSpeedUpTween;
    float _speedUpTimeRemaining = 0;
    bool _isOn = false;
};

}  // namespace UI::Boosters
