/*
 * Plays the game in a desktop window: it sets up the window, GL renderer, icons, sound, input and
 * an optional script console around a GameHost, then loops until something asks it to stop. A pass
 * of the loop polls SDL events, runs waiting script lines, advances the game by the measured time
 * in bounded steps, draws, swaps and sleeps to the chosen rate. Open must have returned true
 * before Run. The GL context has to exist before the renderer and outlive it, which fixes the
 * order of both setup and teardown.
 */
#include "app/desktop/DesktopRunner.h"

#include "app/AutomationConsole.h"
#include "app/GameHost.h"
#include "app/ScriptReader.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/GlRenderBackend.h"
#include "app/desktop/IconAtlasTexture.h"
#include "app/desktop/InterfacePainter.h"
#include "app/desktop/SdlAudioBackend.h"
#include "app/desktop/SpriteShapes.h"
#include "app/desktop/XErrorSave.h"
#include "engine/audio/AudioSystem.h"
#include "app/desktop/OverviewCamera.h"
#include "app/desktop/Screenshot.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/PointerRouter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

namespace App::Desktop {

DesktopRunner::DesktopRunner(GameHost& host, const CommandLine& options) : _host(host), _options(options) {}

// Covers a runner that was opened but never played; after Run the _open flag has already made this
// a no-op.
DesktopRunner::~DesktopRunner() { Shutdown(); }

bool DesktopRunner::Open(std::string& why) {
    auto& rt = _host.Runtime();
    DesktopWindow::Options o;
    if (_options.Window) o.Size = ParseWindowSize(*_options.Window);
    o.Fullscreen = _options.Fullscreen;
    o.Remembered = WindowPlacement::Load(rt.Preferences());
    if (!_window.Open(o, why)) return false;
    // Registered only when SDL really runs on X11, so the driver is asked after the window has
    // opened. The callback captures this, hence the Uninstall in Shutdown.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "x11")
        XErrorSave::Install([this] {
            std::string error = _host.Runtime().App().RequestSave();
            if (!error.empty()) std::fprintf(stderr, "timbercrew: the save failed: %s\n", error.c_str());
        });

    try {
        auto backend = std::make_unique<GlRenderBackend>(rt.Render().Shaders());
        // The render system takes ownership below; this raw pointer stays usable until Shutdown
        // sets the backend to null.
        _backend = backend.get();
        // The runtime's system draws through GL now: render textures tell it when they go.
        rt.Render().SetBackend(std::move(backend));
    } catch (const std::exception& e) {
        why = e.what();
        _window.Close();
        return false;
    }
    InterfacePainter::LoadFonts();
    LoadIcons();
    // The lambda captures nothing, so the backend travels as the untyped argument. Shutdown clears
    // both before the window goes, as the pointer would dangle.
    InterfacePainter::SetTextureLookup(
        [](void* backend, uint32_t id) { return static_cast<GlRenderBackend*>(backend)->ColorTextureOf(id); }, _backend);
    // Sound: the device if there is one (else the null backend keeps time), and the clips
    // synthesised once, before anything plays.
    if (auto audio = MakeSdlAudioBackend()) {
        rt.Audio().SetBackend(std::move(audio));
        _host.SynthesizeSounds();
    }
    _input = std::make_unique<DesktopInput>(rt.Input());
    _overview = std::make_unique<OverviewCamera>(rt);
    if (_options.Script) {
        // Started only now that the window stands: a headless fallback reads the script itself.
        _script = std::make_unique<ScriptReader>();
        std::string problem;
        // A script that cannot start does not fail Open: _quit keeps Run's loop from playing a
        // frame, and Run still shuts down and returns 2.
        if (!_script->Start(*_options.Script, problem)) {
            std::fprintf(stderr, "timbercrew: %s\n", problem.c_str());
            _scriptFailed = _quit = true;
        }
        _console = std::make_unique<AutomationConsole>(_host);
    }
    // The desktop's clipboard for the save export and import.
    _host.Runtime().App().SetClipboard([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                                       [] {
                                           std::string text;
                                           // SDL allocates the returned text, so it is copied and
                                           // then released with SDL_free; a null result reads as
                                           // an empty clipboard.
                                           if (char* got = SDL_GetClipboardText()) {
                                               text = got;
                                               SDL_free(got);
                                           }
                                           return text;
                                       });
    _handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    _arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    // Window events report only later changes, so the screen gets its first size and DPI here.
    UpdateScreen();
    // A cap of 0 means no limit. The background rate starts from 1 / 0.25 = 4 frames a second: a
    // cap of 60 leaves 4, a cap of 2 lowers it to 2.
    _frameCap = FrameLimiter::ChooseRate(_options.Fps, _window.RefreshRate(), _window.HasVsync());
    // Unfocused it draws a few frames a second, fewer still if the cap asks for that.
    _backgroundRate = _frameCap > 0 ? std::min(_frameCap, 1.0 / BackgroundFrameSeconds) : 1.0 / BackgroundFrameSeconds;
    Engine::Log::Info("Frame cap: {} (display {} Hz, vsync {})",
                      _frameCap > 0 ? fmt::format("{} a second", _frameCap) : std::string("none"),
                      _window.RefreshRate(), _window.HasVsync() ? "on" : "off");
    _open = true;
    return true;
}

void DesktopRunner::LoadIcons() {
    const auto* atlas = _host.Runtime().Assets().FindFirst<Engine::UI::SpriteAtlas>();
    // Content without an atlas is no error; the interface keeps its drawn shapes.
    if (!atlas) return;
    _icons = std::make_unique<IconAtlasTexture>();
    std::string problem;
    if (_icons->Load(*atlas, problem)) {
        SpriteShapes::SetAtlas(atlas, _icons->Texture());
    } else {
        Engine::Log::Error("Icons - {}; the interface draws its own shapes instead", problem);
        // SetAtlas was not called on this path, so nothing refers to the texture being dropped.
        _icons.reset();
    }
}

void DesktopRunner::UpdateScreen() {
    auto& rt = _host.Runtime();
    // The screen is measured in drawable pixels, not window units, so it matches the GL viewport
    // on a high-density display.
    rt.GetScreen().SetSize(_window.PixelWidth(), _window.PixelHeight());
    rt.GetScreen().SetDpi(_window.Dpi());  // 0 (unknown) reads as the default
}

void DesktopRunner::OnKeyDown(int scancode) {
    // Esc reaches the game through the input: the window manager decides what it closes.
    if (scancode == SDL_SCANCODE_F11) {
        _window.ToggleFullscreen();
        // The toggle has already refreshed the window's pixel size, so the screen follows at once
        // instead of waiting for a resize event.
        UpdateScreen();
    } else if (scancode == SDL_SCANCODE_B && _options.Dev) {
        _host.ShowBoosterOffer();  // what the offer button does, from the keyboard
    }
}

bool DesktopRunner::RunScriptLines() {
    // The console exists only when a script was asked for; without one this reports that play goes
    // on.
    if (!_console) return true;
    std::string line;
    while (_script->TryTake(line)) {
        std::string answer = _console->Execute(line);
        if (!answer.empty()) {
            std::fputs(answer.c_str(), stdout);
            std::fputc('\n', stdout);
            // Stdout is block buffered when piped, so without the flush a program driving the
            // script would wait for its answer.
            std::fflush(stdout);
        }
        // Checked after each command, so lines queued behind a quit are not run.
        if (_console->QuitRequested() || _host.HasQuit()) return false;
    }
    return !_script->Finished();
}

void DesktopRunner::UpdateCursor() {
    if (!_handCursor || !_arrowCursor) return;
    bool hand = _host.Runtime().Input().Pointers().Hovered() != nullptr;
    // The system cursor is touched only when the state flips. _handShown starts false, which
    // matches the arrow the window opens with.
    if (hand == _handShown) return;
    SDL_SetCursor(static_cast<SDL_Cursor*>(hand ? _handCursor : _arrowCursor));
    _handShown = hand;
}

bool DesktopRunner::WriteScreenshot(double seconds, long frames) {
    std::string error;
    // Reads the back buffer, so it must run after DrawFrame and before Swap, which leaves that
    // buffer's contents undefined.
    if (!Screenshot::CaptureBackBuffer(_window.PixelWidth(), _window.PixelHeight(), *_options.Screenshot, error)) {
        std::fprintf(stderr, "timbercrew: no screenshot: %s\n", error.c_str());
        return false;
    }
    const auto& f = _backend->LastFrame();
    std::printf("Screenshot written to %s (%dx%d; %d draw calls, %d instances in %d batches; "
                "%.0f frames a second)\n",
                _options.Screenshot->c_str(), _window.PixelWidth(), _window.PixelHeight(), f.DrawCalls, f.Instances,
                f.Batches, seconds > 0 ? double(frames) / seconds : 0.0);
    return true;
}

void DesktopRunner::HandleEvents() {
    auto& app = _host.Runtime().App();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The window goes first: it refreshes its pixel size, and the input call below then scales
        // positions with the new values.
        if (_window.OnEvent(e)) UpdateScreen();
        _input->OnEvent(e, _window.PixelScale(), _window.PixelWidth(), _window.PixelHeight());
        switch (e.type) {
            case SDL_QUIT: _quit = true; break;
            case SDL_KEYDOWN:
                // Key repeats are dropped, or holding F11 would flip fullscreen over and over.
                if (!e.key.repeat) OnKeyDown(e.key.keysym.scancode);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    _focused = true;
                    app.SetFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    _focused = false;
                    // Keys let go while another window has the focus send no release here, so held
                    // input is dropped now.
                    _input->ReleaseAll();
                    app.SetFocus(false);  // the game saves
                } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    // Another display can have a different DPI at the same pixel size, a case
                    // where OnEvent returns false and the update above is skipped.
                    UpdateScreen();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    _quit = true;
                }
                break;
            default: break;
        }
    }
}

void DesktopRunner::DrawFrame() {
    // The camera is updated before the scene is rendered from it. Particles follow the scene, and
    // the interface comes last so that it lies over both.
    _overview->Update();
    auto& rt = _host.Runtime();
    rt.Render().Render(rt.GetScreen());
    _backend->DrawParticles(rt);
    _window.BeginImGuiFrame();
    InterfacePainter::Paint(_host.Runtime());
    _window.EndImGuiFrame();
}

int DesktopRunner::Run() {
    using Clock = std::chrono::steady_clock;
    // Without --seconds, a screenshot run with no script stops after DefaultScreenshotSeconds of
    // play, 20. Otherwise an empty limit means play until quit.
    std::optional<double> limit = _options.Seconds;
    // A script says itself when it is done.
    if (!limit && _options.Screenshot && !_options.Script) limit = DefaultScreenshotSeconds;

    int code = 0;
    double played = 0;
    auto last = Clock::now();
    const auto started = last;
    long frames = 0;
    // The first frame gets one fixed step, not the time content loading took.
    double pending = GameHost::FixedStep;
    bool scriptEnded = false;
    while (!_quit && !_host.HasQuit()) {
        HandleEvents();
        // Leaves before the game advances, so a close request costs no further frame.
        if (_quit) break;
        if (!RunScriptLines()) {
            scriptEnded = true;
            break;
        }

        // A script wants its picture promptly: it never throttles.
        bool background = (!_focused || _window.IsMinimised()) && !_options.Screenshot;
        // Hitches are clamped; a throttled frame catches up in steps of at most MaxFrameDelta.
        double budget = std::min(pending, background ? MaxCatchUpSeconds : MaxFrameDelta);
        // Trims the last frame so that play ends on the limit: with 0.04 s left, a 0.1 s budget
        // becomes 0.04.
        if (limit) budget = std::min(budget, *limit - played);
        // No single step exceeds MaxFrameDelta: a background wait of 0.25 s is played as 0.1, 0.1
        // and 0.05. The body runs at least once, and the tiny threshold keeps a rounding remainder
        // from becoming an extra step.
        do {
            double step = std::min(budget, MaxFrameDelta);
            _host.Frame(step);
            played += step;
            budget -= step;
        } while (budget > 1e-9 && !_host.HasQuit());

        // The tolerance absorbs rounding in the sum: ten steps of 0.1 add up to just under 1.0 and
        // must still count as 1.0.
        bool finished = limit && played >= *limit - 1e-9;
        // A minimised window is not drawn, except for the finishing frame, which a screenshot may
        // need.
        if (!_window.IsMinimised() || finished) {
            DrawFrame();
            ++frames;
            if (finished && _options.Screenshot &&
                !WriteScreenshot(std::chrono::duration<double>(Clock::now() - started).count(), frames))
                code = 1;
            _window.Swap();
            UpdateCursor();
        }
        if (finished) break;

        // Chosen anew each pass, so gaining or losing focus changes the pace from the next wait
        // on.
        _limiter.SetRate(background || _window.IsMinimised() ? _backgroundRate : _frameCap);
        _limiter.Wait();
        auto now = Clock::now();
        // Taken after the wait, so the next step covers the whole pass, including drawing and
        // sleeping.
        pending = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    Engine::Log::Info("Drew {} frames in {:.2f} s ({:.1f} a second)", frames, seconds,
                      seconds > 0 ? double(frames) / seconds : 0.0);
    // A script's picture is of the game as the script left it.
    if (scriptEnded && _options.Screenshot && !_host.HasQuit()) {
        // Draws again without advancing the game, so the last command's effect shows. If the host
        // itself has quit there is no picture.
        DrawFrame();
        ++frames;
        if (!WriteScreenshot(std::chrono::duration<double>(Clock::now() - started).count(), frames)) code = 1;
        _window.Swap();
    }
    Shutdown();
    std::fflush(stdout);
    // A script that failed to start outranks a failed screenshot: 2 for the script, 1 for the
    // picture, 0 otherwise.
    return _scriptFailed ? 2 : code;
}

void DesktopRunner::Shutdown() {
    if (!_open) return;
    _open = false;
    auto& rt = _host.Runtime();
    // The placement goes into the preferences before they are saved below, and while the window is
    // still open.
    WindowPlacement::Store(rt.Preferences(), _window.WindowedRect());
    // The quit event saves the game; render textures of the scenes go while GL still lives.
    _host.Quit();
    rt.App().SetClipboard({}, {});  // SDL goes with the window
    XErrorSave::Uninstall();  // saved: the window's teardown has nothing more to keep
    rt.Preferences().Save();
    _overview.reset();
    // Destroys the GL backend that _backend points at, so this has to come before the context is
    // deleted in _window.Close.
    rt.Render().SetBackend(nullptr);
    InterfacePainter::SetTextureLookup(nullptr, nullptr);
    SpriteShapes::SetAtlas(nullptr, 0);
    _icons.reset();  // while GL still lives
    _backend = nullptr;
    _input.reset();
    _console.reset();
    // Cursors belong to SDL's video subsystem, which _window.Close shuts down, so they are freed
    // first.
    if (_handCursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(_handCursor));
    if (_arrowCursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(_arrowCursor));
    _handCursor = _arrowCursor = nullptr;
    _window.Close();
}

}  // namespace App::Desktop
