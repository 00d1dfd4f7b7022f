#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::UI {

// One interface element as the automation console sees it.
struct WidgetInfo {
    std::string Path;  // object names from the canvas down, "/"-joined; repeated sibling names get "#2", "#3"
    std::string Kind;  // button, toggle, slider, text, image, gradient, list, panel
    std::string Text;
    bool Shown = false;
    bool Interactable = false;
    // Where it is drawn, in screen pixels from the top-left (x, y, width, height).
    float X = 0, Y = 0, W = 0, H = 0;
};

// Every widget under every canvas of the open scenes, canvases by SortOrder, children in
// order (a list's cells by row). Hidden ones only with `includeHidden`.
std::vector<WidgetInfo> DescribeInterface(Runtime& runtime, bool includeHidden = false);

// Clicks the button (or presses the toggle) at `path`: empty on success, else why not.
std::string ClickPath(Runtime& runtime, std::string_view path);

// Presses the button at `path`, lets `advance` run `seconds` of frames, then releases it
// (a click, if it can still be used): empty on success, else why not.
std::string HoldPath(Runtime& runtime, std::string_view path, double seconds, const std::function<void(double)>& advance);

// Turns the mouse wheel over the list at `path` by `notches` (up, away from the user, is
// positive), as a pointer over it would: empty on success, else why not.
std::string ScrollPath(Runtime& runtime, std::string_view path, float notches);

}  // namespace Engine::UI
