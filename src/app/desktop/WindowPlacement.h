#pragma once
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class PreferenceStore;
}

namespace App::Desktop {

struct WindowRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Where the window opens: the size asked on the command line, else the remembered one,
// else the default; never smaller than the minimum nor larger than the display it lands on.
// A remembered position is moved wholly inside the usable area of the display holding most of
// the window; a window on no display (a monitor may be gone since) is centred.
struct WindowPlacement {
    static constexpr int DefaultWidth = 1280, DefaultHeight = 720;
    static constexpr int MinWidth = 320, MinHeight = 240;

    int Width = DefaultWidth, Height = DefaultHeight;
    std::optional<std::pair<int, int>> Position;  // none: centred

    static WindowPlacement Choose(const std::optional<WindowRect>& remembered,
                                  const std::optional<std::pair<int, int>>& requestedSize,
                                  const std::vector<WindowRect>& displays);

    // The last windowed size and position, kept in the preferences.
    static std::optional<WindowRect> Load(const Engine::PreferenceStore& prefs);
    static void Store(Engine::PreferenceStore& prefs, const WindowRect& rect);
};

}  // namespace App::Desktop
