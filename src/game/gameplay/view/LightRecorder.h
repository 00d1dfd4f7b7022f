#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Light;
}
namespace Korvel::Variables {
class LightVariable;
}

namespace Gameplay::View {

// Sits on the scene's main light and makes it known through a light variable, so that the
// worker portraits are lit from the same side.
class LightRecorder : public Engine::Component {
public:
    LightRecorder(Engine::Light* light, Korvel::Variables::LightVariable* variable) : _light(light), _variable(variable) {}

protected:
    void Start() override;

private:
    Engine::Light* _light;
    Korvel::Variables::LightVariable* _variable;
};

}  // namespace Gameplay::View
