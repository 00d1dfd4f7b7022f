#pragma once
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Text;
}
namespace Services::DailyReward {
class DailyRewardModel;
}

namespace UI::Shop {

// The countdown to the next gift.
class DailyRewardClaimedCell : public Engine::Component {
public:
    static constexpr double CheckPeriodSeconds = 15;

    struct Setup {
        Engine::UI::Text* TimerText = nullptr;
        Services::DailyReward::DailyRewardModel* DailyRewardModel = nullptr;
    };
    explicit DailyRewardClaimedCell(Setup setup) : _s(setup) {}

    // "{0}h {1}m" of the whole hours and the minutes left over.
    static std::string CountdownText(int64_t remainingSeconds);

    void Init();

protected:
    void OnDestroy() override { _disposable.Clear(); }

private:
    void Refresh();

    Setup _s;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Shop
