/*
 * Decides the size and position a window opens with, and keeps the last window rectangle in the
 * preferences under four integer keys. Load turns the stored values into an optional rectangle,
 * which is in the form Choose takes as its remembered one. Choose is a pure calculation over that
 * rectangle, a requested size and the display list, and touches neither the preferences nor a
 * window.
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
// How much of the title bar must be on a display for the window to be grabbed and moved.
constexpr int GrabWidth = 64, GrabHeight = 24;

// Enough of the title bar's strip on the display to grab it.
bool Grabbable(const WindowRect& display, int x, int y, int width) {
    int across = std::min(x + width, display.X + display.Width) - std::max(x, display.X);
    // One shared row is enough vertically: with a display starting at 0, y = -23 passes and y =
    // -24 fails.
    bool down = y < display.Y + display.Height && display.Y < y + GrabHeight;
    // A window narrower than GrabWidth has to lie fully across instead. On a display spanning 0 to
    // 1920, a 200 wide window at x = 1870 shows 50 and fails, while at x = 1850 it shows 70 and
    // passes.
    return down && across >= std::min(GrabWidth, width);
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

    const WindowRect* home = displays.empty() ? nullptr : &displays.front();
    if (remembered) {
        for (const WindowRect& d : displays)
            if (Grabbable(d, remembered->X, remembered->Y, std::max(p.Width, 1))) {
                p.Position = std::make_pair(remembered->X, remembered->Y);
                // The size limit below must follow the display the window lands on, not the first
                // in the list.
                home = &d;
                break;
            }
    }
    p.Width = std::max(p.Width, MinWidth);
    p.Height = std::max(p.Height, MinHeight);
    // A display smaller than the minimum sets no limit, so the minimum wins there. Otherwise
    // 2560x1440 on a 1920x1080 display becomes 1920x1080.
    if (home && home->Width >= MinWidth && home->Height >= MinHeight) {
        p.Width = std::min(p.Width, home->Width);
        p.Height = std::min(p.Height, home->Height);
    }
    return p;
}

std::optional<WindowRect> WindowPlacement::Load(const Engine::PreferenceStore& prefs) {
    // Both size keys must exist for a rectangle to count as saved; the position keys are not
    // checked.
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
