#pragma once
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "game/variables/Variable.h"

#include <string>

namespace Korvel::Variables {

// A reference to a scene light, empty once the light is gone. It has no text form, so
// the save store cannot keep it.
class LightVariable : public Variable<Engine::Ref<Engine::Light>> {
public:
    std::string GetStringValue() override;
    void SetStringValue(const std::string& value) override;
};

}  // namespace Korvel::Variables
