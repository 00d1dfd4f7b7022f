#pragma once
#include "engine/scene/Component.h"

namespace Engine {

// Where the sounds of a scene are heard from; the active one is the ears.
class AudioListener : public Component {};

}  // namespace Engine
