#pragma once

namespace Engine {

// The size of the window (or the headless frame) in pixels and its dots per inch. One per
// runtime: the front end sets it when the window opens or changes.
class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    static constexpr float DefaultDpi = 96;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Dots per inch; an unknown dpi (0 or less) reads as DefaultDpi.
    float Dpi() const { return _dpi > 0 ? _dpi : DefaultDpi; }

    // Negative sizes read as 0.
    void SetSize(int width, int height) {
        _width = width > 0 ? width : 0;
        _height = height > 0 ? height : 0;
    }
    void SetDpi(float dpi) { _dpi = dpi; }
    // The player's interface scale (1 = 100 %): every canvas that scales with the screen is
    // that much larger. Anything not a positive finite number reads as 1.
    float InterfaceScale() const { return _interfaceScale > 0 && _interfaceScale < 100 ? _interfaceScale : 1.0f; }
    void SetInterfaceScale(float scale) { _interfaceScale = scale; }
    // Back to the defaults, with the dpi unknown (tests).
    void Reset() { *this = Screen{}; }

private:
    int _width = DefaultWidth;
    int _height = DefaultHeight;
    float _dpi = 0;
    float _interfaceScale = 1;
};

}  // namespace Engine
