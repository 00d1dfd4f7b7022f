#pragma once
#include "engine/ui/WorldWidget.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Gameplay::View {

// The display over a truck: logs on board / capacity, and the loading bar with the time to
// the next log.
class VehicleHud : public Engine::UI::WorldWidget {
public:
    // Optional text widgets the texts are copied into.
    struct Setup {
        Engine::UI::Text* AmountText = nullptr;
        Engine::UI::Text* LoadingTimeText = nullptr;
    };

    VehicleHud() : VehicleHud(Setup{}) {}
    explicit VehicleHud(Setup setup);

    void UpdateLogs(int loaded, int capacity);
    void SetProgressVisible(bool visible);
    void UpdateLoadingProgress(float progress, float timeRemaining);

    const std::string& AmountText() const { return _amountText; }
    const std::string& LoadingTimeText() const { return _loadingTimeText; }
    float LoadingSliderValue() const { return _loadingSlider; }
    bool IsProgressVisible() const { return _progressVisible; }

    void Refresh() override;

private:
    Setup _s;
    std::string _amountText;
    std::string _loadingTimeText;
    float _loadingSlider = 0;
    bool _progressVisible = false;
};

}  // namespace Gameplay::View
