#pragma once
#include "engine/scene/Component.h"

namespace Korvel::Variables {
class IntVariable;
}

namespace UI::Scale {

// Applies the saved interface scale to the screen's canvases, at once and on every change. A
// first start (no scale saved) picks the step nearest the display's dpi over 96.
class InterfaceScaleSystem : public Engine::Component {
public:
    static constexpr int Steps[] = {80, 90, 100, 110, 125, 150};
    static constexpr int MinPercent = 80, MaxPercent = 150;

    explicit InterfaceScaleSystem(Korvel::Variables::IntVariable* percent) : _percent(percent) {}

    // The step nearest dpi / 96, within 80 to 150 %.
    static int PercentForDpi(float dpi);
    // A saved value outside the range (an edited save) is held to it.
    static int Clamped(int percent);
    // The step after `percent`, round from the last to the first.
    static int Next(int percent);

protected:
    void Start() override;

private:
    Korvel::Variables::IntVariable* _percent;
};

}  // namespace UI::Scale
