/*
 * Shows a window by activating the animator's own object, and finishes a close synchronously
 * through the callback.
 */
#include "game/ui/windows/WindowAnimator.h"

#include "engine/scene/GameObject.h"

namespace UI::Windows {

void WindowAnimator::AnimateOpen() { GetGameObject().SetActive(true); }

// An empty callback is allowed; calling an empty std::function would throw.
void WindowAnimator::AnimateClose(const std::function<void()>& onCompleted) {
    if (onCompleted) onCompleted();
}

}  // namespace UI::Windows
