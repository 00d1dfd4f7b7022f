#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Toggle.h"
#include "game/variables/BoolVariable.h"

namespace Korvel::Variables::Views {

// Binds a bool variable to the toggle control on the same scene object, both ways.
class VariableToggle : public Engine::Component {
public:
    BoolVariable* IsOn = nullptr;

    VariableToggle() = default;
    explicit VariableToggle(BoolVariable* isOn) : IsOn(isOn) {}

protected:
    void Start() override;

private:
    Engine::Ref<Engine::UI::Toggle> _toggle;
};

}  // namespace Korvel::Variables::Views
