/*
 * Opens windows on pooled objects and tracks them in opening order, with one manager in charge per
 * runtime. Place takes an object from the pool, opens its window and appends it to _openWindows;
 * CloseWindow removes the entry and gives the object back. Esc and CloseAllWindows walk that list
 * from its end, so the newest window goes first. An entry can go empty or inactive when the pool
 * takes an object back by another path, so the walks test an entry before using it.
 */
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/UnusedEscapeEvent.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace UI::Windows {

namespace {
struct ManagerInCharge {
    Engine::Ref<WindowManager> Manager;
};
}  // namespace

Engine::Ref<WindowManager>& WindowManager::InCharge(Engine::Runtime& runtime) {
    return runtime.Service<ManagerInCharge>().Manager;
}

WindowManager* WindowManager::Instance(Engine::Runtime& runtime) { return InCharge(runtime).Get(); }

void WindowManager::Awake() {
    Engine::Ref<WindowManager>& inCharge = InCharge(GetRuntime());
    if (inCharge && inCharge.Get() != this) {
        Engine::Log::Warning("A second window manager on \"{}\" removes itself", GetGameObject().Name());
        GetRuntime().Destroy(GetGameObject());
        return;
    }
    inCharge = Engine::Ref<WindowManager>(this);
}

void WindowManager::Update() {
    if (!GetRuntime().Input().GetKeyDown(Engine::Key::Escape)) return;
    // With a modal window open Esc goes no further, even when that window refuses to close; the
    // event is published only when no modal window is active.
    if (HasModalWindow())
        CloseTopWindowByEscape();
    else
        GetRuntime().Bus().Publish(UnusedEscapeEvent{});
}

bool WindowManager::HasModalWindow() const {
    for (const Engine::Ref<Window>& w : _openWindows)
        if (w && w->GetGameObject().IsActiveSelf() && w->GetParts().Modal) return true;
    return false;
}

bool WindowManager::CloseTopWindowByEscape() {
    for (auto it = _openWindows.rbegin(); it != _openWindows.rend(); ++it) {
        Window* w = it->Get();
        if (!w || !w->GetGameObject().IsActiveSelf() || !w->GetParts().Modal) continue;  // toasts pass Esc on
        // The topmost modal window decides alone: if it refuses, the ones beneath it stay open
        // too.
        if (!w->ClosesOnEscape()) return false;
        w->Close();
        return true;
    }
    return false;
}

void WindowManager::OnDestroy() {
    Engine::Ref<WindowManager>& inCharge = InCharge(GetRuntime());
    // A second manager on its way out must not clear the entry of the one in charge.
    if (inCharge.Get() == this) inCharge.Reset();
}

Window* WindowManager::Place(const WindowTemplate& tpl) {
    Engine::GameObject& obj = GetRuntime().Pool().Take(tpl.Prefab, _parentingCanvas);
    Window* window = obj.GetComponent<Window>();
    if (!window) {
        Engine::Log::Error("Window template \"{}\" builds no window", tpl.Prefab.Name);
        GetRuntime().Pool().Release(obj);
        return nullptr;
    }
    // A pooled window may come back with values from its last use, so both are set anew before
    // Open runs.
    window->AllowsDuplicates = tpl.AllowsDuplicates;
    window->TabBarController = nullptr;
    window->Open();
    _openWindows.emplace_back(window);
    return window;
}

std::vector<Window*> WindowManager::OpenWindows() const {
    std::vector<Window*> out;
    for (const Engine::Ref<Window>& w : _openWindows)
        if (w) out.push_back(w.Get());
    return out;
}

void WindowManager::ForgetReleased() {
    std::erase_if(_openWindows, [](const Engine::Ref<Window>& w) { return !w || !w->GetGameObject().IsActiveSelf(); });
}

void WindowManager::CloseWindow(Window& window) {
    auto it = std::find_if(_openWindows.begin(), _openWindows.end(),
                           [&](const Engine::Ref<Window>& w) { return w.Get() == &window; });
    if (it == _openWindows.end()) return;  // closed already: a second close releases nothing
    // Off the list before the release, so nobody finds the window here while it goes back to the
    // pool.
    _openWindows.erase(it);
    GetRuntime().Pool().Release(window.GetGameObject());
}

void WindowManager::CloseAllWindows() {
    ForgetReleased();
    // A close may close other windows too (their close callbacks), so walk a copy.
    std::vector<Engine::Ref<Window>> open = _openWindows;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        Window* w = it->Get();
        bool stillOpen = w && std::any_of(_openWindows.begin(), _openWindows.end(),
                                          [w](const Engine::Ref<Window>& o) { return o.Get() == w; });
        if (stillOpen) w->Close();
    }
    _openWindows.clear();
}

}  // namespace UI::Windows
