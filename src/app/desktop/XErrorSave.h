#pragma once
#include <functional>

namespace App::Desktop {

// Xlib ends the process on a lost X connection (the server gone, the window's client killed)
// and on an X error such as a destroyed window. While installed, both first save the game
// once through `save`, so that dying with the window loses nothing since the last autosave.
class XErrorSave {
public:
    // Only for the X11 video driver; the previous handlers are kept and called after the save.
    static void Install(std::function<void()> save);
    static void Uninstall();
};

}  // namespace App::Desktop
