#include "game/variables/SaveDataWatcher.h"

#include "engine/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"

namespace Korvel::Variables::Persistance {

Engine::Ref<SaveDataWatcher> SaveDataWatcher::_instance;

void SaveDataWatcher::Awake() {
    if (_instance) {
        GetRuntime().Destroy(GetGameObject());
        return;
    }
    _isInstance = true;
    GetRuntime().Scenes().DontDestroyOnLoad(GetGameObject());
    _instance = Engine::Ref<SaveDataWatcher>(this);
    Load();

    auto& app = GetRuntime().App();
    app.FocusChanged()
        .Where([](const bool& focused) { return !focused; })
        .Subscribe([this](const bool&) { Save(); })
        .AddTo(Disposables());
    app.Quitting()
        .Subscribe([this](const Engine::Rx::Unit&) {
            std::string error = Save();
            if (!error.empty()) GetRuntime().App().ReportSaveError(std::move(error));
        })
        .AddTo(Disposables());
    app.SaveRequested()
        .Subscribe([this](const Engine::Rx::Unit&) {
            std::string error = Save();
            if (!error.empty()) GetRuntime().App().ReportSaveError(std::move(error));
        })
        .AddTo(Disposables());
}

void SaveDataWatcher::Start() {
    if (!_isInstance) return;
    Engine::Rx::Interval(_autosaveInterval).Subscribe([this](const long&) { Save(); }).AddTo(GetGameObject().Disposables());
}

void SaveDataWatcher::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void SaveDataWatcher::Load() {
    for (VariablePersistor* p : _persistors) p->Load();
}

Engine::Rx::Subject<Engine::Rx::Unit>& SaveDataWatcher::SavingSubject() {
    // Never destroyed: a game torn down during static destruction still saves through it.
    static auto* subject = new Engine::Rx::Subject<Engine::Rx::Unit>();
    return *subject;
}

std::string SaveDataWatcher::Save() {
    SavingSubject().OnNext(Engine::Rx::Unit{});
    std::string error;
    for (VariablePersistor* p : _persistors)
        if (!p->Save() && error.empty()) error = p->LastSaveError();
    return error;
}

}  // namespace Korvel::Variables::Persistance
