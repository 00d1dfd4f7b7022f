#pragma once
#include "app/CommandLine.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/FrameLimiter.h"

#include <memory>
#include <string>

namespace Engine {
class RenderSystem;
}

namespace App {
class AutomationConsole;
class GameHost;
class ScriptReader;
}

namespace App::Desktop {

class DesktopInput;
class IconAtlasTexture;
class GlRenderBackend;
class OverviewCamera;

// The windowed frame loop: SDL events into the engine's input and the application's focus,
// one game frame with a clamped delta, the 3D passes, the interface through Dear ImGui, the
// swap. Sleeps to a few frames a second while unfocused or minimised (the game's clocks keep
// running); focused, it draws at most the frame cap (FrameLimiter::ChooseRate). With
// --seconds it quits after that much play, writing --screenshot first.
// With --script the console's commands arrive between frames (read on a thread of their
// own, so the frames never wait for them); the script's end or `quit` quits, writing
// --screenshot of the last frame first.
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
    void UpdateScreen();
    // The content's icon atlas, uploaded once; the drawn shapes stay when it cannot be read.
    void LoadIcons();
    void DrawFrame();
    // Runs the script lines that have arrived; false once the script asks to quit or ends.
    bool RunScriptLines();
    bool WriteScreenshot(double seconds, long frames);
    // The hand over a usable control, the arrow elsewhere.
    void UpdateCursor();
    void Shutdown();

    GameHost& _host;
    const CommandLine& _options;
    DesktopWindow _window;
    std::unique_ptr<DesktopInput> _input;
    std::unique_ptr<IconAtlasTexture> _icons;
    GlRenderBackend* _backend = nullptr;
    std::unique_ptr<OverviewCamera> _overview;
    FrameLimiter _limiter;
    double _frameCap = 0;
    double _backgroundRate = 1.0 / BackgroundFrameSeconds;
    std::unique_ptr<ScriptReader> _script;
    std::unique_ptr<AutomationConsole> _console;
    void* _handCursor = nullptr;
    void* _arrowCursor = nullptr;
    bool _handShown = false;
    bool _scriptFailed = false;
    bool _quit = false;
    bool _focused = true;
    bool _open = false;
};

}  // namespace App::Desktop
