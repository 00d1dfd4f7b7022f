#pragma once
#include <string>

namespace Engine {

// A named moment in a clip, in seconds from the clip's start.
struct AnimationEvent {
    float Time = 0;
    std::string Name;
};

}  // namespace Engine
