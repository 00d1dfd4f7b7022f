/*
 * Owns the SDL video subsystem, the window, its OpenGL context and the Dear ImGui context, and
 * releases them in reverse order of creation. Open tries for a multisampled context, falls back to
 * a plain one, and undoes its partial work on failure. Afterwards window events flow through
 * OnEvent, which corrects the starting position, records the windowed rectangle and refreshes the
 * cached pixel size that drawing and scaling rely on. An interface frame is begun, finished on the
 * CPU and then drawn, in that order, before the swap.
 */
#include "app/desktop/DesktopWindow.h"

#include "app/desktop/GlRenderBackend.h"
#include "app/desktop/IconPainter.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace App::Desktop {
namespace {
constexpr const char* Title = "Timbercrew";

// Prefers the usable area, which leaves out panels and docks, and falls back to the full bounds. A
// display that answers neither is skipped, and a failed count is negative, so the list comes back
// empty.
std::vector<WindowRect> Displays() {
    std::vector<WindowRect> all;
    int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            all.push_back({r.x, r.y, r.w, r.h});
    }
    return all;
}

// SDL reads these attributes when a window and its context are created, so this must run before
// each attempt. The reset keeps one attempt's settings from leaking into the next.
void AskForContext(bool multisample) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

// A GPU's render node (/dev/dri/renderD128...): a renderer of the hardware may be there.
bool HasRenderNode() {
    // The error code overloads keep a missing or unreadable /dev/dri from throwing; it simply
    // counts as no render node.
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}
}  // namespace

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(const Options& options, std::string& why) {
    // Without any display named, probing the drivers only prints their own complaints.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    // SDL_VIDEODRIVER alone is enough to go on, since it may name a driver that needs no display
    // server.
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // The game's own loop handles Ctrl+C through SDL's quit event.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = fmt::format("no display ({})", SDL_GetError());
        return false;
    }
    // From here on Close has a subsystem to release; the early returns above leave the flag false.
    _ownsSdlVideo = true;

    // The remembered place and an asked size are weighed against the displays present now. Without
    // a resulting position SDL centres the window.
    WindowPlacement place = WindowPlacement::Choose(options.Remembered, options.Size, Displays());
    int x = place.Position ? place.Position->first : int(SDL_WINDOWPOS_CENTERED);
    int y = place.Position ? place.Position->second : int(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // Multisampled first; some drivers offer no such visual. Without a GPU render node the
    // renderer is the CPU's, which is not asked for samples at all (each costs it a context).
    const bool gpu = HasRenderNode();
    // The pixel format is fixed when the window is made, so each attempt needs a new window, not
    // just a new context. With a render node the order is 4 samples, then none; without one, the
    // first attempt is skipped.
    for (bool multisample : {true, false}) {
        if (multisample && !gpu) continue;
        AskForContext(multisample);
        _window = SDL_CreateWindow(Title, x, y, place.Width, place.Height, flags);
        if (!_window) continue;
        _context = SDL_GL_CreateContext(_window);
        if (_context && multisample) {
            // A renderer of the CPU pays for every sample: it draws one a pixel.
            SDL_GL_MakeCurrent(_window, _context);
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            // Having a render node does not prove the driver uses it, so the renderer's name
            // decides. Dropping the context sends the loop on to the attempt without samples.
            if (renderer && GlRenderBackend::IsSoftwareRenderer(renderer)) {
                SDL_GL_DeleteContext(_context);
                _context = nullptr;
            }
        }
        if (_context) break;
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (!_window || !_context) {
        // The reason is built before Close, whose SDL calls could replace the error text.
        why = fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Epoxy reports the version as ten times the major plus the minor, so 3.3 is 33, and 32 splits
    // back into 3.2 for the message. It needs the context made current just above.
    if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
        why = fmt::format("OpenGL {}.{} is too old (3.3 core needed)", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // The interval is read back as well, because a driver can accept the call and still leave it
    // at 0.
    _vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0;
    if (!_vsync) Engine::Log::Info("No vsync: {}", SDL_GetError());
    Engine::Log::Info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    ShowIcon();

    _fullscreen = options.Fullscreen;
    // Correction is armed only for a windowed start at a known position; a centred or fullscreen
    // window has no place to defend.
    if (place.Position && !_fullscreen) {
        _wantedPosition = place.Position;
        _askedPosition = *place.Position;
        _placingSince = 0;
    }
    // The chosen placement serves as the starting value. When opened fullscreen, RememberWindowed
    // returns early and this is what stays for the preferences.
    _windowed = {place.Position ? place.Position->first : 0, place.Position ? place.Position->second : 0, place.Width,
                 place.Height};
    RememberWindowed();
    RefreshSize();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is kept between runs
    // The game sets the pointer's look itself (a hand over usable buttons); ImGui's backend
    // would put its arrow back every frame.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(_window, _context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set once both backends are up, since Close uses it to decide whether to shut them down.
    _imgui = true;
    return true;
}

void DesktopWindow::ShowIcon() {
    auto pixels = IconPainter::Paint(IconPainter::WindowSize);
    // The surface borrows the pixel buffer instead of copying it, so pixels must live until the
    // surface is freed. The pitch is four bytes for each pixel of a row.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), IconPainter::WindowSize,
                                                           IconPainter::WindowSize, 32, IconPainter::WindowSize * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(_window, icon);  // SDL copies the pixels
    SDL_FreeSurface(icon);
}

void DesktopWindow::Close() {
    // The ImGui backends go first: the renderer's shutdown deletes GL objects and needs the
    // context still alive. Every step is guarded and clears its own state, so Close works after a
    // partial Open and may be called twice.
    if (_imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        _imgui = false;
    }
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_ownsSdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _ownsSdlVideo = false;
}

bool DesktopWindow::OnEvent(const SDL_Event& event) {
    // ImGui gets the event before the filter below, as it also needs mouse, key and text events.
    if (_imgui) ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
            // Correction runs before the position is recorded, and the old pixel size is kept for
            // comparison. A plain move therefore returns false, and the caller leaves its screen
            // alone.
            CorrectPlacement();
            RememberWindowed();
            int w = _pixelWidth, h = _pixelHeight;
            RefreshSize();
            return w != _pixelWidth || h != _pixelHeight;
        }
        default:
            return false;
    }
}

void DesktopWindow::CorrectPlacement() {
    constexpr int MaxCorrections = 3;
    // Only while the window manager places the new window; later moves are the player's. The
    // time runs from the manager's first placement: a slow start (a sanitised build, software
    // GL) must not use it up.
    constexpr unsigned PlacingMilliseconds = 3000;
    if (!_wantedPosition || _fullscreen) return;
    if (_placingSince == 0)
        _placingSince = std::max(1u, unsigned(SDL_GetTicks()));
    else if (SDL_GetTicks() - _placingSince > PlacingMilliseconds)
        _wantedPosition.reset();
    if (!_wantedPosition) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(_window, &x, &y);
    const int dx = x - _wantedPosition->first, dy = y - _wantedPosition->second;
    // Arriving at the target ends the correction. With the attempts used up the window stays where
    // it is.
    if ((dx == 0 && dy == 0) || _placementCorrections >= MaxCorrections) {
        if (dx == 0 && dy == 0) _wantedPosition.reset();
        return;
    }
    // A manager places a new window's frame where the client was asked to be (openbox), so the
    // client sits a title bar lower. A move of the mapped window places the client itself (SDL
    // allows for the frame), so the first correction asks for the wanted place again; a manager
    // that still shifts it is then asked for that much less.
    _askedPosition = _placementCorrections == 0 ? *_wantedPosition
                                                : std::make_pair(_askedPosition.first - dx, _askedPosition.second - dy);
    ++_placementCorrections;
    SDL_SetWindowPosition(_window, _askedPosition.first, _askedPosition.second);
}

void DesktopWindow::RememberWindowed() {
    Uint32 flags = SDL_GetWindowFlags(_window);
    // Maximised, minimised and fullscreen geometry is not recorded, so the last normal rectangle
    // survives those states.
    if (_fullscreen || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN))) return;
    SDL_GetWindowPosition(_window, &_windowed.X, &_windowed.Y);
    SDL_GetWindowSize(_window, &_windowed.Width, &_windowed.Height);
}

void DesktopWindow::RefreshSize() { SDL_GL_GetDrawableSize(_window, &_pixelWidth, &_pixelHeight); }

void DesktopWindow::ToggleFullscreen() {
    // Has to come before the flag flips, because RememberWindowed does nothing while _fullscreen
    // is set.
    if (!_fullscreen) RememberWindowed();
    _fullscreen = !_fullscreen;
    if (SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Engine::Log::Warning("Fullscreen could not be {}: {}", _fullscreen ? "entered" : "left", SDL_GetError());
        // SDL refused, so the flag goes back to match what the window really shows.
        _fullscreen = !_fullscreen;
    }
    // Refreshed here so the caller can read the new size at once; a later size event reports a
    // change only if the size differs again.
    RefreshSize();
}

bool DesktopWindow::IsMinimised() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0; }

bool DesktopWindow::HasFocus() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0; }

float DesktopWindow::PixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // A window 1280 units wide with a 2560 pixel drawable gives 2. A zero width falls back to 1
    // instead of dividing by zero.
    return w > 0 ? float(_pixelWidth) / float(w) : 1.0f;
}

float DesktopWindow::Dpi() const {
    int display = SDL_GetWindowDisplayIndex(_window);
    float ddpi = 0;
    // Asks for the diagonal DPI only; the null arguments skip the horizontal and vertical values.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi;
}

int DesktopWindow::RefreshRate() const {
    int display = SDL_GetWindowDisplayIndex(_window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    // SDL itself uses 0 for an unspecified rate, so unknown and failed both come back as 0.
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void DesktopWindow::ShowBlank() {
    glViewport(0, 0, _pixelWidth, _pixelHeight);
    glClearColor(0.19f, 0.3f, 0.47f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(_window);
}

void DesktopWindow::BeginImGuiFrame() {
    // Both backends must go before ImGui::NewFrame, which reads the display size and elapsed time
    // that the SDL backend fills in.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

uint64_t DesktopWindow::FinishImGuiFrame(bool hash) {
    ImGui::Render();
    if (!hash) return 0;
    const ImDrawData* data = ImGui::GetDrawData();
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* bytes, size_t n) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        // Mixes one byte at a time by xor and multiply, wrapping at 64 bits, so the order of the
        // bytes matters as well as their values.
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    if (!data) return h;
    // Equal hashes suggest that the interface would draw the same picture. Textures count by their
    // id alone, so new contents under an old id do not change the result.
    add(&data->DisplaySize, sizeof data->DisplaySize);
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        add(list->VtxBuffer.Data, size_t(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        add(list->IdxBuffer.Data, size_t(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            add(&cmd.ClipRect, sizeof cmd.ClipRect);
            add(&cmd.TextureId, sizeof cmd.TextureId);
            add(&cmd.ElemCount, sizeof cmd.ElemCount);
        }
    }
    return h;
}

void DesktopWindow::DrawImGuiFrame() {
    glViewport(0, 0, _pixelWidth, _pixelHeight);
    // The draw data belongs to ImGui and lasts until the next NewFrame, so FinishImGuiFrame must
    // have run since BeginImGuiFrame.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace App::Desktop
