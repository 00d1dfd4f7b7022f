/*
 * Shows a reward and pays it when the player takes it, leaving texts, particles and currencies to
 * the shared RewardPanel. Init replaces the click handlers of an earlier use, so each showing pays
 * its own amounts.
 */
#include "game/ui/windows/GenericRewardWindow.h"

#include "engine/ui/Button.h"

namespace UI::Windows {

void GenericRewardWindow::Start() {
    Window::Start();
    ScaleToInterface(_panel.Particles);
}

void GenericRewardWindow::Init(float normalReward, float adReward, float premiumCurrencyReward,
                               const std::string& /*sourceForAnalytics*/, std::function<void()> onClaimed,
                               bool playParticles) {
    Subscriptions().Clear();
    if (playParticles) _panel.PlayParticles();
    _panel.Fill(normalReward, premiumCurrencyReward, adReward);

    // Captured by value in both handlers, so onClaimed outlives Init. It runs after the payment
    // and before the window closes.
    auto claim = [this, onClaimed](float coins, float gems) {
        _panel.Pay(coins, gems);
        if (onClaimed) onClaimed();
        Close();
    };
    if (_panel.NextButton)
        Subscriptions().Add(_panel.NextButton->OnClick().Subscribe(
            [claim, normalReward, premiumCurrencyReward](const Engine::Rx::Unit&) {
                claim(normalReward, premiumCurrencyReward);
            }));
    if (_panel.BonusButton)
        Subscriptions().Add(_panel.BonusButton->OnClick().Subscribe(
            [claim, normalReward, adReward, premiumCurrencyReward](const Engine::Rx::Unit&) {
                // The bonus adds to the coins and leaves the gems alone: 100 with a bonus of 50
                // pays 150.
                claim(normalReward + adReward, premiumCurrencyReward);
            }));
}

}  // namespace UI::Windows
