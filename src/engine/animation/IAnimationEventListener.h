#pragma once
#include <string_view>

namespace Engine {

// Receives the timed events of the clips an Animator plays.
class IAnimationEventListener {
public:
    virtual ~IAnimationEventListener() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace Engine
