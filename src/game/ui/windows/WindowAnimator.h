#pragma once
#include "engine/scene/Component.h"

#include <functional>

namespace UI::Windows {

// Optional part of a window. Opening and closing are immediate: closing never waits.
class WindowAnimator : public Engine::Component {
public:
    // Shows the animator's own object.
    void AnimateOpen();
    // Calls `onCompleted` at once.
    void AnimateClose(const std::function<void()>& onCompleted);
};

}  // namespace UI::Windows
