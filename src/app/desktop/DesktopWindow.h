#pragma once
#include "app/desktop/WindowPlacement.h"

#include <optional>
#include <string>
#include <utility>

struct SDL_Window;
union SDL_Event;

namespace Engine {
class PreferenceStore;
}

namespace App::Desktop {

// The SDL window with an OpenGL 3.3 core context (through libepoxy) and vsync, and the
// Dear ImGui context with its SDL2 and OpenGL 3 backends. Keeps its last windowed size and
// position for the preferences.
class DesktopWindow {
public:
    struct Options {
        std::optional<std::pair<int, int>> Size;
        bool Fullscreen = false;
        std::optional<WindowRect> Remembered;
    };

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False, with the reason, when there is no display or no usable GL 3.3 context.
    bool Open(const Options& options, std::string& why);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // Window events that change the size, position or state; true when the drawable size changed.
    bool OnEvent(const SDL_Event& event);
    void ToggleFullscreen();
    bool IsFullscreen() const { return _fullscreen; }
    bool IsMinimised() const;
    bool HasFocus() const;

    // Pixels of the GL drawable (larger than the window's size on a high-density display).
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    // Drawable pixels per window unit (mouse and touch positions come in window units).
    float PixelScale() const;
    // Of the display the window is on; 0 when unknown.
    float Dpi() const;
    // Hertz of the display the window is on; 0 when unknown.
    int RefreshRate() const;
    // Whether the driver took the request to wait for the display's refresh at each swap
    // (some accept it and still do not wait).
    bool HasVsync() const { return _vsync; }
    // The last size and position while neither fullscreen nor maximised.
    const WindowRect& WindowedRect() const { return _windowed; }

    // A frame of the sky's colour, drawn and shown at once (before anything else is ready).
    void ShowBlank();
    void BeginImGuiFrame();
    // Ends the interface's frame on the CPU; with `hash`, a hash of what it would draw (else 0).
    uint64_t FinishImGuiFrame(bool hash);
    // Draws the finished interface frame.
    void DrawImGuiFrame();
    void Swap();

    SDL_Window* Handle() const { return _window; }

private:
    void RefreshSize();
    void RememberWindowed();
    void ShowIcon();
    // A window manager may place the frame, not the client area, at the asked position: the
    // window then lands its decoration's height too low, and creeps on every start. Once the
    // window stands, each move is checked against the remembered position and the request
    // corrected by the difference (a couple of times at most, never a fight).
    void CorrectPlacement();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _imgui = false;
    bool _ownsSdlVideo = false;
    bool _fullscreen = false;
    bool _vsync = false;
    int _pixelWidth = 0, _pixelHeight = 0;
    WindowRect _windowed;
    std::optional<std::pair<int, int>> _wantedPosition;
    std::pair<int, int> _askedPosition{0, 0};
    int _placementCorrections = 0;
    unsigned _placingSince = 0;  // SDL ticks of the window manager's first placement, 0 before
};

}  // namespace App::Desktop
