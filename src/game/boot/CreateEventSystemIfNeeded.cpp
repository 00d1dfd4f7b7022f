#include "game/boot/CreateEventSystemIfNeeded.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

namespace UI {

void CreateEventSystemIfNeeded::Start() {
    auto& rt = GetRuntime();
    if (!Engine::UI::EventSystem::Current(GetRuntime())) {
        Engine::GameObject& obj = rt.CreateObject(_eventSystemTemplate.Name.empty() ? "EventSystem" : _eventSystemTemplate.Name);
        if (_eventSystemTemplate.Build) _eventSystemTemplate.Build(obj);
        rt.Scenes().DontDestroyOnLoad(obj);
    }
    // The automation console is this build's debug console. Outside development builds
    // the log stays quiet unless the player asked for it on the command line.
    auto& app = rt.App();
    if (!app.IsDevelopmentBuild() && !app.IsLogRequested()) Engine::Log::SetEnabled(false);
}

}  // namespace UI
