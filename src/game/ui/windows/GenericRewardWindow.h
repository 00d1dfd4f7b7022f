#pragma once
#include "game/ui/windows/RewardPanel.h"
#include "game/ui/windows/Window.h"

#include <functional>
#include <string>

namespace UI::Windows {

// Pays a reward of coins and gems, with a bonus button that adds extra coins (the chest).
class GenericRewardWindow : public Window {
public:
    GenericRewardWindow(Parts parts, RewardPanel panel) : Window(std::move(parts)), _panel(panel) {}

    // `sourceForAnalytics` names the caller and changes nothing; `onClaimed` may be empty.
    void Init(float normalReward, float adReward, float premiumCurrencyReward, const std::string& sourceForAnalytics,
              std::function<void()> onClaimed, bool playParticles);

    const RewardPanel& Panel() const { return _panel; }

protected:
    void Start() override;

private:
    RewardPanel _panel;
};

}  // namespace UI::Windows
