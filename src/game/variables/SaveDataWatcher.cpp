/*
 * Ties a runtime's persistors to its life cycle. The first watcher to awake registers itself in a
 * per-runtime service, loads, and subscribes to the application's signals; Start adds the timer.
 * The triggers all end in Save, which announces itself on the shared signal and then runs the
 * persistors. Quitting and explicit requests also wait for the disk and report errors, while a
 * timer save may be put off until SaveIfDeferred or any other save writes it.
 */
#include "game/variables/SaveDataWatcher.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/FileStore.h"

namespace Korvel::Variables::Persistance {

namespace {
// The runtime's watcher and its save signal, which outlives the watcher: a game torn
// down still saves through it.
struct Watching {
    Engine::Ref<SaveDataWatcher> Instance;
    Engine::Rx::Subject<Engine::Rx::Unit> Saving;
};
}  // namespace

SaveDataWatcher* SaveDataWatcher::Instance(Engine::Runtime& runtime) {
    return runtime.Service<Watching>().Instance.Get();
}

Engine::Rx::Observable<Engine::Rx::Unit> SaveDataWatcher::Saving(Engine::Runtime& runtime) {
    return runtime.Service<Watching>().Saving.AsObservable();
}

void SaveDataWatcher::Awake() {
    Engine::Ref<SaveDataWatcher>& instance = GetRuntime().Service<Watching>().Instance;
    // A second watcher gives up its game object before loading or subscribing. Its _isInstance
    // stays false, so Start adds no timer for it.
    if (instance) {
        GetRuntime().Destroy(GetGameObject());
        return;
    }
    _isInstance = true;
    GetRuntime().Scenes().DontDestroyOnLoad(GetGameObject());
    instance = Engine::Ref<SaveDataWatcher>(this);
    Load();

    auto& app = GetRuntime().App();
    app.FocusChanged()
        .Where([](const bool& focused) { return !focused; })
        .Subscribe([this](const bool&) { Save(); })
        .AddTo(Disposables());
    app.Quitting()
        .Subscribe([this](const Engine::Rx::Unit&) {
            std::string error = Save(true);
            if (!error.empty()) GetRuntime().App().ReportSaveError(std::move(error));
        })
        .AddTo(Disposables());
    app.SaveRequested()
        .Subscribe([this](const Engine::Rx::Unit&) {
            std::string error = Save(true);
            if (!error.empty()) GetRuntime().App().ReportSaveError(std::move(error));
        })
        .AddTo(Disposables());
}

void SaveDataWatcher::Start() {
    if (!_isInstance) return;
    Engine::Rx::Interval(GetRuntime().GetScheduler(), _autosaveInterval).Subscribe([this](const long&) { Autosave(); }).AddTo(GetGameObject().Disposables());
}

void SaveDataWatcher::OnDestroy() {
    Engine::Ref<SaveDataWatcher>& instance = GetRuntime().Service<Watching>().Instance;
    // A duplicate being destroyed must not clear the reference to the registered watcher.
    if (instance.Get() == this) instance.Reset();
}

void SaveDataWatcher::Load() {
    for (VariablePersistor* p : _persistors) p->Load();
    // A second pass, so preparation sees the loaded state of every persistor and not its defaults.
    for (VariablePersistor* p : _persistors) p->Prepare();
}

void SaveDataWatcher::SaveIfDeferred(Engine::Runtime& runtime) {
    SaveDataWatcher* watcher = Instance(runtime);
    // Does nothing without a watcher or when no autosave is pending, so callers need not check
    // first.
    if (!watcher || !watcher->_deferred) return;
    std::string error = watcher->Save(true);
    if (!error.empty()) runtime.App().ReportSaveError(std::move(error));
}

void SaveDataWatcher::Autosave() {
    // Any save moves _lastSaveAt, not just the timer's, so one made on losing focus also counts
    // towards the interval.
    if (!GetRuntime().Files().SaveDue(_lastSaveAt)) {
        _deferred = true;  // the state it would hold goes out with the next save
        return;
    }
    Save();
}

std::string SaveDataWatcher::Save(bool waitForDisk) {
    auto& files = GetRuntime().Files();
    std::string error;
    // A failure of an earlier queued save is not this one's: logged, then this one is judged alone.
    if (waitForDisk && !files.FlushWrites(&error)) Engine::Log::Error("An earlier save failed: {}", error);
    error.clear();
    // Cleared and timed before anything is written: this save takes the place of the one put off.
    _deferred = false;
    _lastSaveAt = files.MonotonicNow();
    GetRuntime().Service<Watching>().Saving.OnNext(Engine::Rx::Unit{});
    // A failing persistor does not stop the ones after it; the first error is the one returned.
    for (VariablePersistor* p : _persistors)
        if (!p->Save() && error.empty()) error = p->LastSaveError();
    // The final wait is skipped after a persistor's error, which keeps that first error from being
    // overwritten.
    if (waitForDisk && error.empty()) files.FlushWrites(&error);
    return error;
}

}  // namespace Korvel::Variables::Persistance
