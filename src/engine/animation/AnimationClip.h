#pragma once
#include "engine/animation/AnimationEvent.h"

#include <string>
#include <vector>

namespace Engine {

// A clip as the animator sees it: a length, loop flag, timed events and a speed.
// The pose itself belongs to the renderer; the animator only keeps time.
struct AnimationClip {
    std::string Name;
    float Length = 1;
    bool Loop = true;
    float Speed = 1;
    // Name of a float parameter that multiplies Speed; empty for none.
    std::string SpeedParameter;
    std::vector<AnimationEvent> Events;
};

}  // namespace Engine
