/*
 * Turns the saved percentage into the screen's interface scale. Start first replaces a saved 0
 * with a step picked from the display's dpi, then subscribes, so later changes of the variable
 * reach the screen through the same handler.
 */
#include "game/ui/scale/InterfaceScaleSystem.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/variables/IntVariable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace UI::Scale {

int InterfaceScaleSystem::PercentForDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0) dpi = Engine::Screen::DefaultDpi;
    const float wanted = dpi / Engine::Screen::DefaultDpi * 100;
    int best = 100;
    // The strict comparison keeps the earlier candidate on a tie: a wanted 105 stays at 100,
    // though 110 is as near.
    for (int step : Steps)
        if (std::fabs(float(step) - wanted) < std::fabs(float(best) - wanted)) best = step;
    return best;
}

int InterfaceScaleSystem::Clamped(int percent) { return std::clamp(percent, MinPercent, MaxPercent); }

int InterfaceScaleSystem::Next(int percent) {
    // Relies on Steps rising: 100 gives 110, and 150 finds nothing larger and wraps to 80.
    for (int step : Steps)
        if (step > percent) return step;
    return Steps[0];
}

void InterfaceScaleSystem::Start() {
    if (!_percent) {
        Engine::Log::Error("InterfaceScaleSystem - no scale variable");
        return;
    }
    // Zero stands for no choice yet, so a saved percentage is not picked again.
    if (_percent->CurrentValue() == 0) {
        const int picked = PercentForDpi(GetRuntime().GetScreen().Dpi());
        Engine::Log::Info("Interface scale {} % for {} dpi", picked, GetRuntime().GetScreen().Dpi());
        _percent->SetCurrentValue(picked);
    }
    _percent
        ->Subscribe([this](const int32_t& value) {
            GetRuntime().GetScreen().SetInterfaceScale(float(Clamped(value)) / 100.0f);
        })
        .AddTo(Disposables());
}

}  // namespace UI::Scale
