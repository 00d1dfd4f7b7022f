#pragma once
#include "engine/scene/Component.h"

namespace Korvel::Variables::Utils {

// Base of scene components whose properties the editor tools show for editing.
class ExposableComponent : public Engine::Component {};

}  // namespace Korvel::Variables::Utils
