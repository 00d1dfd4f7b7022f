/*
 * Publishes the light through the shared variable at Start; without a variable nothing is
 * published.
 */
#include "game/gameplay/view/LightRecorder.h"

#include "engine/render/Light.h"
#include "game/variables/LightVariable.h"

namespace Gameplay::View {

void LightRecorder::Start() {
    if (_variable) _variable->SetCurrentValue(Engine::Ref<Engine::Light>(_light));
}

}  // namespace Gameplay::View
