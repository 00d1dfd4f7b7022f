#include "app/desktop/DesktopRunner.h"

#include "app/GameHost.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/GlRenderBackend.h"
#include "app/desktop/InterfacePainter.h"
#include "app/desktop/SdlAudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/ClipSynthesizer.h"
#include "app/desktop/OverviewCamera.h"
#include "app/desktop/Screenshot.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ui/settings/SettingsButton.h"
#include "game/ui/tabbar/CloseAllTabsEvent.h"
#include "game/ui/tabbar/TabBarController.h"
#include "game/ui/windows/WindowManager.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace App::Desktop {

DesktopRunner::DesktopRunner(GameHost& host, const CommandLine& options) : _host(host), _options(options) {}

DesktopRunner::~DesktopRunner() { Shutdown(); }

bool DesktopRunner::Open(std::string& why) {
    auto& rt = _host.Runtime();
    DesktopWindow::Options o;
    if (_options.Window) o.Size = ParseWindowSize(*_options.Window);
    o.Fullscreen = _options.Fullscreen;
    o.Remembered = WindowPlacement::Load(rt.Preferences());
    if (!_window.Open(o, why)) return false;

    try {
        auto backend = std::make_unique<GlRenderBackend>();
        _backend = backend.get();
        _render = std::make_unique<Engine::RenderSystem>(std::move(backend));
    } catch (const std::exception& e) {
        why = e.what();
        _window.Close();
        return false;
    }
    // Render textures tell the current system when they go, so the GL side frees them.
    Engine::RenderSystem::SetCurrent(_render.get());
    InterfacePainter::LoadFonts();
    InterfacePainter::SetTextureSource([backend = _backend](const Engine::RenderTexture& t) { return backend->ColorTextureOf(t); });
    // Sound: the device if there is one (else the null backend keeps time), and the clips
    // synthesised once, before anything plays.
    if (auto audio = MakeSdlAudioBackend()) {
        rt.Audio().SetBackend(std::move(audio));
        Audio::ClipSynthesizer::FillAll(rt.Assets());
    }
    _input = std::make_unique<DesktopInput>(rt.Input());
    _overview = std::make_unique<OverviewCamera>(rt);
    UpdateScreen();
    _open = true;
    return true;
}

void DesktopRunner::UpdateScreen() {
    Engine::Screen::SetSize(_window.PixelWidth(), _window.PixelHeight());
    Engine::Screen::SetDpi(_window.Dpi());  // 0 (unknown) reads as the default
}

void DesktopRunner::OnKeyDown(int scancode) {
    if (scancode == SDL_SCANCODE_F11) {
        _window.ToggleFullscreen();
        UpdateScreen();
    } else if (scancode == SDL_SCANCODE_ESCAPE) {
        OnEscape();
    }
}

void DesktopRunner::OnEscape() {
    auto* windows = UI::Windows::WindowManager::Instance();
    if (!windows) return;
    auto open = windows->OpenWindows();
    if (!open.empty()) {
        // Only a window the player could close with a button: the terms and the reward
        // windows wait for their answer.
        if (!open.back()->GetParts().CloseButtons.empty()) open.back()->Close();
        return;
    }
    auto& rt = _host.Runtime();
    auto* tabs = rt.Scenes().FindObjectOfType<UI::TabBar::TabBarController>();
    if (tabs && tabs->SelectedEntry()) {
        rt.Bus().Publish(UI::TabBar::CloseAllTabsEvent{});
        return;
    }
    UI::Windows::Settings::SettingsButton::OpenSettings();
}

void DesktopRunner::HandleEvents() {
    auto& app = _host.Runtime().App();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (_window.OnEvent(e)) UpdateScreen();
        _input->OnEvent(e, _window.PixelScale(), _window.PixelWidth(), _window.PixelHeight());
        switch (e.type) {
            case SDL_QUIT: _quit = true; break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) OnKeyDown(e.key.keysym.scancode);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    _focused = true;
                    app.SetFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    _focused = false;
                    _input->ReleaseAll();
                    app.SetFocus(false);  // the game saves
                } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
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
    _overview->Update();
    _render->Render();
    _backend->DrawParticles(_host.Runtime());
    _window.BeginImGuiFrame();
    InterfacePainter::Paint(_host.Runtime());
    _window.EndImGuiFrame();
}

int DesktopRunner::Run() {
    using Clock = std::chrono::steady_clock;
    std::optional<double> limit = _options.Seconds;
    if (!limit && _options.Screenshot) limit = DefaultScreenshotSeconds;

    int code = 0;
    double played = 0;
    auto last = Clock::now();
    const auto started = last;
    long frames = 0;
    // The first frame gets one fixed step, not the time content loading took.
    double pending = GameHost::FixedStep;
    while (!_quit && !_host.HasQuit()) {
        HandleEvents();
        if (_quit) break;

        // A script wants its picture promptly: it never throttles.
        bool background = (!_focused || _window.IsMinimised()) && !_options.Screenshot;
        // Hitches are clamped; a throttled frame catches up in steps of at most MaxFrameDelta.
        double budget = std::min(pending, background ? MaxCatchUpSeconds : MaxFrameDelta);
        if (limit) budget = std::min(budget, *limit - played);
        do {
            double step = std::min(budget, MaxFrameDelta);
            _host.Frame(step);
            played += step;
            budget -= step;
        } while (budget > 1e-9 && !_host.HasQuit());

        bool finished = limit && played >= *limit - 1e-9;
        if (!_window.IsMinimised() || finished) {
            DrawFrame();
            ++frames;
            if (finished && _options.Screenshot) {
                std::string error;
                if (Screenshot::CaptureBackBuffer(_window.PixelWidth(), _window.PixelHeight(), *_options.Screenshot,
                                                  error)) {
                    const auto& f = _backend->LastFrame();
                    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
                    std::printf("Screenshot written to %s (%dx%d; %d draw calls, %d instances in %d batches; "
                                "%.0f frames a second)\n",
                                _options.Screenshot->c_str(), _window.PixelWidth(), _window.PixelHeight(), f.DrawCalls,
                                f.Instances, f.Batches, seconds > 0 ? double(frames) / seconds : 0.0);
                } else {
                    std::fprintf(stderr, "timbercrew: no screenshot: %s\n", error.c_str());
                    code = 1;
                }
            }
            _window.Swap();
        }
        if (finished) break;

        if (background || _window.IsMinimised()) {
            auto wake = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(BackgroundFrameSeconds));
            std::this_thread::sleep_until(wake);
        }
        auto now = Clock::now();
        pending = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    Shutdown();
    std::fflush(stdout);
    return code;
}

void DesktopRunner::Shutdown() {
    if (!_open) return;
    _open = false;
    InterfacePainter::SetTextureSource(nullptr);  // the renderer goes below
    auto& rt = _host.Runtime();
    WindowPlacement::Store(rt.Preferences(), _window.WindowedRect());
    // The quit event saves the game; render textures of the scenes go while GL still lives.
    _host.Quit();
    rt.Preferences().Save();
    _overview.reset();
    Engine::RenderSystem::SetCurrent(&rt.Render());
    _render.reset();
    _backend = nullptr;
    _input.reset();
    _window.Close();
}

}  // namespace App::Desktop
