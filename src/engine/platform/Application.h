#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"

#include <functional>
#include <string>

namespace Engine {

// The application's life: focus, pause and quit streams, and facts about the build.
// The front end, the headless runner and the console raise the events.
class Application {
public:
    Rx::Observable<bool> FocusChanged() const { return _focusChanged.AsObservable(); }
    Rx::Observable<bool> PauseChanged() const { return _pauseChanged.AsObservable(); }
    // Delivered once, when the application starts quitting.
    Rx::Observable<Rx::Unit> Quitting() const { return _quitting.AsObservable(); }
    // Asks whoever keeps the game's data to save it now (the console's "save").
    Rx::Observable<Rx::Unit> SaveRequested() const { return _saveRequested.AsObservable(); }

    // Focus and pause publish only when the state changes; Quit publishes once.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    void Quit();
    // Answers the first failure a saver reported during the request; empty when all went well.
    std::string RequestSave() {
        _saveError.clear();
        _saveRequested.OnNext(Rx::Unit{});
        return std::move(_saveError);
    }
    // The first failure a saver reported while the quit event ran; empty when all was saved.
    const std::string& QuitSaveError() const { return _quitSaveError; }
    // Savers call this when a requested save (or the save at quit) could not be written.
    void ReportSaveError(std::string error) {
        if (_saveError.empty()) _saveError = std::move(error);
    }

    bool HasFocus() const { return _focused; }
    bool IsPaused() const { return _paused; }
    bool IsQuitting() const { return _isQuitting; }

    bool IsDevelopmentBuild() const { return _developmentBuild; }
    void SetDevelopmentBuild(bool development) { _developmentBuild = development; }
    // --log: keep the log on outside development builds.
    bool IsLogRequested() const { return _logRequested; }
    void SetLogRequested(bool requested) { _logRequested = requested; }

    // The game asks to be started again (after an import); the host ends the run and the
    // program starts anew.
    void RequestRestart() { _restartRequested = true; }
    bool RestartRequested() const { return _restartRequested; }

    // The desktop's clipboard through the front end; without one, a clipboard of this process.
    void SetClipboardText(const std::string& text);
    std::string ClipboardText() const;
    void SetClipboard(std::function<void(const std::string&)> set, std::function<std::string()> get) {
        _setClipboard = std::move(set);
        _getClipboard = std::move(get);
    }

    static std::string Platform();
    static std::string Version();

private:
    Rx::Subject<bool> _focusChanged;
    Rx::Subject<bool> _pauseChanged;
    Rx::Subject<Rx::Unit> _quitting;
    Rx::Subject<Rx::Unit> _saveRequested;
    bool _focused = true;
    bool _paused = false;
    bool _isQuitting = false;
    std::string _saveError;
    std::string _quitSaveError;
    bool _developmentBuild = false;
    bool _logRequested = false;
    bool _restartRequested = false;
    std::string _clipboard;
    std::function<void(const std::string&)> _setClipboard;
    std::function<std::string()> _getClipboard;
};

}  // namespace Engine
