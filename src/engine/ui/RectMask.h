#pragma once
#include "engine/scene/Component.h"

namespace Engine::UI {

// Clips what its object's children draw to its object's rectangle (a scrolled panel, a
// page strip). Plain data: the front end's painter applies it.
class RectMask : public Component {};

}  // namespace Engine::UI
