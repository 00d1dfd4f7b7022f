#pragma once

namespace Engine {

// The size of the window (or the headless frame) in pixels and its dots per inch. One for
// the process: the front end sets it when the window opens or changes.
class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    static constexpr float DefaultDpi = 96;

    static int Width();
    static int Height();
    // Dots per inch; an unknown dpi (0 or less) reads as DefaultDpi.
    static float Dpi();

    // Negative sizes read as 0.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the defaults, with the dpi unknown (tests).
    static void Reset();
};

}  // namespace Engine
