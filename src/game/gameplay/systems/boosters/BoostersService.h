#pragma once
#include "engine/scene/Component.h"
#include "game/gameplay/model/BoosterType.h"

namespace Gameplay::Model {
class BoostersModel;
class CompanyModel;
}  // namespace Gameplay::Model

namespace Gameplay::Systems::Boosters {

// The offer rotation: from the boosters' unlock level on, one random booster is offered for
// DisplayTime seconds, and the next DelayAfterHiding seconds after an offer ends. It counts
// real time, so the speed-up does not shorten it. Once the first offer showed, the company
// level is no longer looked at.
class BoostersService : public Engine::Component {
public:
    static constexpr float DisplayTime = 30;
    static constexpr float DelayAfterHiding = 30;
    static constexpr float FirstDisplayDelay = 10;

    BoostersService(const Model::CompanyModel* companyModel, Model::BoostersModel* boostersModel,
                    int companyLevelRequired = 3);

    // Opens the booster's window, which calls OnClosed when it is answered.
    void ShowBoosterWindow(Model::BoosterType type);
    // Ends the current offer.
    void OnClosed();
    void HideCurrent() { OnClosed(); }

    bool IsDisplayed() const { return _isDisplayed; }
    float NextDisplayTimeRemaining() const { return _nextDisplayTimeRemaining; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Display();

    const Model::CompanyModel* _companyModel;
    Model::BoostersModel* _boostersModel;
    int _companyLevelRequired;
    float _nextDisplayTimeRemaining = FirstDisplayDelay;
    float _displayRemaining = 0;
    bool _isDisplayed = false;
};

}  // namespace Gameplay::Systems::Boosters
