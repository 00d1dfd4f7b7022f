/*
 * Publishes focus and pause only when they change, and quitting once. Clipboard text goes through
 * the functions given to SetClipboard, or else a plain string.
 */
#include "engine/platform/Application.h"

#ifndef TIMBERCREW_VERSION
#error "TIMBERCREW_VERSION is defined by the engine's CMake target"
#endif

namespace Engine {

void Application::SetFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    _focusChanged.OnNext(focused);
}

void Application::SetPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    _pauseChanged.OnNext(paused);
}

void Application::Quit() {
    if (_isQuitting) return;
    // Set before publishing, so a subscriber that calls Quit again returns at once.
    _isQuitting = true;
    // Drops an older report, since ReportSaveError keeps only the first one it gets.
    _saveError.clear();
    _quitting.OnNext(Rx::Unit{});
    _quitSaveError = std::move(_saveError);
    _saveError.clear();
}

std::string Application::Platform() { return "Linux"; }

std::string Application::Version() { return TIMBERCREW_VERSION; }

void Application::SetClipboardText(const std::string& text) {
    if (_setClipboard)
        _setClipboard(text);
    else
        _clipboard = text;
}

std::string Application::ClipboardText() const { return _getClipboard ? _getClipboard() : _clipboard; }

}  // namespace Engine
