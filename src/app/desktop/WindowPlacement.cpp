/*
 * Picks the size and position a window opens with, and keeps its last rectangle in the
 * preferences. Load yields the remembered rectangle or nothing, and Choose weighs it against a
 * requested size and the list of displays. Choose reads no preferences and asks no window system,
 * so its result depends on its arguments alone.
 */
#include "app/desktop/WindowPlacement.h"

#include "engine/storage/PreferenceStore.h"

#include <algorithm>

namespace App::Desktop {
namespace {
constexpr const char* KeyX = "Window.X";
constexpr const char* KeyY = "Window.Y";
constexpr const char* KeyWidth = "Window.Width";
constexpr const char* KeyHeight = "Window.Height";
// How much of the window lies on the display.
long long Shared(const WindowRect& display, int x, int y, int width, int height) {
    long long across = std::min(x + width, display.X + display.Width) - std::max(x, display.X);
    long long down = std::min(y + height, display.Y + display.Height) - std::max(y, display.Y);
    // Both extents are tested because two negative ones would multiply to a positive area. They
    // are 64-bit, so the product of two large sides does not overflow an int.
    return across > 0 && down > 0 ? across * down : 0;
}
}  // namespace

WindowPlacement WindowPlacement::Choose(const std::optional<WindowRect>& remembered,
                                        const std::optional<std::pair<int, int>>& requestedSize,
                                        const std::vector<WindowRect>& displays) {
    WindowPlacement p;
    if (requestedSize) {
        p.Width = requestedSize->first;
        p.Height = requestedSize->second;
    } else if (remembered && remembered->Width > 0 && remembered->Height > 0) {
        p.Width = remembered->Width;
        p.Height = remembered->Height;
    }

    // The display the window was on is the one holding most of it; a window on none (its
    // monitor is gone) is centred on the first.
    const WindowRect* home = displays.empty() ? nullptr : &displays.front();
    // Stays null when no display overlaps the window. `home` then only limits the size, and
    // Position is left empty.
    const WindowRect* on = nullptr;
    if (remembered) {
        // Starting from 0 with a strict comparison, a display that shares nothing is never chosen,
        // and on a tie the earlier one wins.
        long long most = 0;
        for (const WindowRect& d : displays)
            if (long long shared = Shared(d, remembered->X, remembered->Y, std::max(p.Width, 1), std::max(p.Height, 1));
                shared > most) {
                most = shared;
                on = &d;
            }
        if (on) home = on;
    }
    p.Width = std::max(p.Width, MinWidth);
    p.Height = std::max(p.Height, MinHeight);
    // A display smaller than the minimum does not cap the size, so the minimum wins over fitting.
    if (home && home->Width >= MinWidth && home->Height >= MinHeight) {
        p.Width = std::min(p.Width, home->Width);
        p.Height = std::min(p.Height, home->Height);
    }
    // Wholly inside the usable area of that display: no part of the interface opens off it.
    if (on) {
        // On a display from 0 to 1920, a 1280 wide window remembered at 1000 moves to 640. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp
        // forbids; a window wider than the display sits at its left edge.
        int x = std::clamp(remembered->X, on->X, std::max(on->X, on->X + on->Width - p.Width));
        int y = std::clamp(remembered->Y, on->Y, std::max(on->Y, on->Y + on->Height - p.Height));
        p.Position = std::make_pair(x, y);
    }
    return p;
}

std::optional<WindowRect> WindowPlacement::Load(const Engine::PreferenceStore& prefs) {
    // Only the size keys decide whether anything is remembered; a size of zero or less counts as
    // nothing.
    if (!prefs.HasKey(KeyWidth) || !prefs.HasKey(KeyHeight)) return std::nullopt;
    WindowRect r{prefs.GetInt(KeyX), prefs.GetInt(KeyY), prefs.GetInt(KeyWidth), prefs.GetInt(KeyHeight)};
    if (r.Width <= 0 || r.Height <= 0) return std::nullopt;
    return r;
}

void WindowPlacement::Store(Engine::PreferenceStore& prefs, const WindowRect& rect) {
    prefs.SetInt(KeyX, rect.X);
    prefs.SetInt(KeyY, rect.Y);
    prefs.SetInt(KeyWidth, rect.Width);
    prefs.SetInt(KeyHeight, rect.Height);
}

}  // namespace App::Desktop
