#pragma once
#include "engine/scene/Object.h"

#include <cstdint>

namespace Gameplay::UI {
class WorldText;
}

namespace Gameplay::View::Trees {

// The label a tree's (or trunk's) last hit showed, and which of its animations that was.
struct DamageLabel {
    Engine::Ref<UI::WorldText> Label;
    uint64_t Serial = 0;
};

}  // namespace Gameplay::View::Trees
