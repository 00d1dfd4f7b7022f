#pragma once
#include "engine/scene/Component.h"

namespace Utils {

// Hosts step routines that must outlive scene changes.
class RoutineRunner : public Engine::Component {};

}  // namespace Utils
