#pragma once
#include "app/CommandLine.h"
#include "app/desktop/DesktopWindow.h"

#include <memory>
#include <string>

namespace Engine {
class RenderSystem;
}

namespace App {
class GameHost;
}

namespace App::Desktop {

class DesktopInput;
class GlRenderBackend;
class OverviewCamera;

// The windowed frame loop: SDL events into the engine's input and the application's focus,
// one game frame with a clamped delta, the 3D passes, the interface through Dear ImGui, the
// swap. Sleeps to a few frames a second while unfocused or minimised (the game's clocks keep
// running). With --seconds it quits after that much play, writing --screenshot first.
class DesktopRunner {
public:
    static constexpr double MaxFrameDelta = 0.1;
    static constexpr double BackgroundFrameSeconds = 0.25;
    // A throttled frame catches up on at most this much time.
    static constexpr double MaxCatchUpSeconds = 1.0;
    static constexpr double DefaultScreenshotSeconds = 20;

    DesktopRunner(GameHost& host, const CommandLine& options);
    ~DesktopRunner();

    // The window, the GL renderer and the interface; false with the reason when they cannot be
    // made (no display, no GL 3.3): the caller plays headless instead.
    bool Open(std::string& why);
    // Plays until the window closes (or --seconds pass); saves and quits.
    int Run();

private:
    void HandleEvents();
    void OnKeyDown(int scancode);
    // Closes the top window (or the open tab); with nothing open, opens the settings.
    void OnEscape();
    void UpdateScreen();
    void DrawFrame();
    void Shutdown();

    GameHost& _host;
    const CommandLine& _options;
    DesktopWindow _window;
    std::unique_ptr<DesktopInput> _input;
    std::unique_ptr<Engine::RenderSystem> _render;
    GlRenderBackend* _backend = nullptr;
    std::unique_ptr<OverviewCamera> _overview;
    bool _quit = false;
    bool _focused = true;
    bool _open = false;
};

}  // namespace App::Desktop
