#pragma once
#include "engine/input/Input.h"

#include <array>
#include <cstdint>
#include <optional>

union SDL_Event;

namespace App::Desktop {

// Turns SDL's mouse, wheel, key and touch events into the engine's input queue. Positions
// go out in drawable pixels from the top-left. The left mouse button is also finger 0, so
// dragging works with a mouse; real fingers get ids from 1. Mouse events SDL makes up from
// touches are dropped (the touch itself is queued).
class DesktopInput {
public:
    static constexpr int MouseFingerId = 0;

    explicit DesktopInput(Engine::Input& input) : _input(input) {}

    // `pixelScale`: drawable pixels per window unit; `pixelWidth/Height`: the drawable size
    // (touch positions come normalised 0..1).
    void OnEvent(const SDL_Event& event, float pixelScale, int pixelWidth, int pixelHeight);
    // Focus lost: every held finger, button and key is let go.
    void ReleaseAll();

    static std::optional<Engine::Key> KeyOf(int sdlScancode);

private:
    int FingerSlot(int64_t sdlFinger, bool create);

    Engine::Input& _input;
    bool _leftDown = false;
    std::array<int64_t, Engine::Input::MaxTouches> _fingers{};
    std::array<bool, Engine::Input::MaxTouches> _fingerUsed{};
};

}  // namespace App::Desktop
