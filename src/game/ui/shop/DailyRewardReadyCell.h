/*
 * Declares the row whose button pays out the daily gift, wired through Setup and started by Init.
 */
#pragma once
#include "engine/scene/Component.h"

namespace Engine::UI {
class Button;
}
namespace Services {
class Currency;
}
namespace Services::DailyReward {
class DailyRewardModel;
}

namespace UI::Shop {

// The gift that can be taken now.
class DailyRewardReadyCell : public Engine::Component {
public:
    static constexpr int RewardGems = 20;

    struct Setup {
        Engine::UI::Button* ClaimButton = nullptr;
        Services::Currency* PremiumCurrency = nullptr;
        Services::DailyReward::DailyRewardModel* DailyRewardModel = nullptr;
    };
    explicit DailyRewardReadyCell(Setup setup) : _s(setup) {}

    // Call it each time the view is shown; repeated calls replace the earlier subscription.
    void Init();

protected:
    void OnDestroy() override { _disposable.Clear(); }

private:
    Setup _s;
    // Separate from Disposables(), so Init can empty it without dropping other subscriptions.
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Shop
