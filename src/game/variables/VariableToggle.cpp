/*
 * Keeps a toggle control and a bool variable equal through two subscriptions, both held in the
 * scene object's bag.
 */
#include "game/variables/VariableToggle.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Korvel::Variables::Views {

void VariableToggle::Start() {
    _toggle = GetGameObject().GetComponent<Engine::UI::Toggle>();
    if (!_toggle || !IsOn) {
        Engine::Log::Error("VariableToggle on \"{}\" needs a toggle and a variable", GetGameObject().Name());
        return;
    }
    // Neither direction loops: an equal value is published by neither side.
    auto& bag = GetGameObject().Disposables();
    // This side is connected first: subscribing delivers the current value at once, so the toggle
    // starts from the variable.
    IsOn->Subscribe([this](const bool& on) {
            if (auto* toggle = _toggle.Get()) toggle->SetIsOn(on);
        })
        .AddTo(bag);
    _toggle->ValueChanged().Subscribe([this](const bool& on) { IsOn->SetCurrentValue(on); }).AddTo(bag);
}

}  // namespace Korvel::Variables::Views
