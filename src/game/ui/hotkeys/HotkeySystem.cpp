/*
 * Turns key presses into clicks on interface buttons, found by their path in the interface tree.
 * Each frame it reads the keys, serves the main button first, and lets the tab keys through only
 * if no modal window is open afterwards. Every click goes through Press, which logs a failure and
 * remembers the last path that worked.
 */
#include "game/ui/hotkeys/HotkeySystem.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InterfaceTree.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowManager.h"

#include <algorithm>
#include <string_view>

namespace UI::Hotkeys {
namespace {

// The modal window on top, if any: the one a key speaks to.
Windows::Window* TopWindow(Engine::Runtime& rt) {
    auto* manager = Windows::WindowManager::Instance(rt);
    if (!manager) return nullptr;
    // Walked from the back, so the last open window that is active and modal wins; non-modal ones
    // don't hold keys back.
    auto open = manager->OpenWindows();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it && (*it)->GetGameObject().IsActiveInHierarchy() && (*it)->GetParts().Modal) return *it;
    return nullptr;
}

std::string PathOf(Engine::GameObject& obj) {
    std::string path = obj.Name();
    for (Engine::Transform* t = obj.GetTransform().Parent(); t; t = t->Parent()) path = t->GetGameObject().Name() + "/" + path;
    return path;
}

}  // namespace

void HotkeySystem::Update() {
    Engine::Input& in = GetRuntime().Input();
    constexpr Engine::Key digits[] = {Engine::Key::Digit1, Engine::Key::Digit2, Engine::Key::Digit3, Engine::Key::Digit4};
    const bool main = in.GetKeyDown(Engine::Key::Space) || in.GetKeyDown(Engine::Key::Enter);
    const bool tab = in.GetKeyDown(Engine::Key::Tab);
    int digit = -1;
    // If several digits go down in one frame, the highest wins.
    for (int i = 0; i < 4; ++i)
        if (in.GetKeyDown(digits[i])) digit = i;
    if (!main && !tab && digit < 0) return;

    if (main) PressMainButton();
    // Asked again after the main button, because that click may have closed or opened a window.
    if (TopWindow(GetRuntime())) return;  // the level and the tab bar wait behind a window
    if (digit >= 0) Press(TabPaths[digit]);
    if (tab) NextWorkerTab();
}

void HotkeySystem::PressMainButton() {
    Windows::Window* top = TopWindow(GetRuntime());
    if (!top) return;
    // The closing slash keeps a window from matching a sibling whose name merely begins with the
    // same letters.
    const std::string prefix = PathOf(top->GetGameObject()) + "/";
    for (const Engine::UI::WidgetInfo& w : Engine::UI::DescribeInterface(GetRuntime())) {
        if (w.Kind != "button" || !w.Shown || !w.Interactable || w.Path.rfind(prefix, 0) != 0) continue;
        if (std::find(std::begin(MainButtonTexts), std::end(MainButtonTexts), std::string_view(w.Text)) == std::end(MainButtonTexts))
            continue;
        Press(w.Path);
        // One press clicks one button, the first match in the order the interface is described.
        return;
    }
}

// The visible list tells which tab is current, so WorkerLists and WorkerTabs must keep the same
// order. From the last, index 2, (2 + 1) % 3 leads back to 0.
void HotkeySystem::NextWorkerTab() {
    const std::string prefix = WorkerWindowPath;
    int shown = -1;
    for (const Engine::UI::WidgetInfo& w : Engine::UI::DescribeInterface(GetRuntime()))
        for (int i = 0; i < 3; ++i)
            if (w.Shown && w.Path == prefix + WorkerLists[i]) shown = i;
    if (shown < 0) return;  // the worker window is not open
    Press(prefix + WorkerTabs[(shown + 1) % 3]);
}

void HotkeySystem::Press(const std::string& path) {
    // An empty result means the click went through; on an error _lastPressed keeps its earlier
    // path.
    const std::string error = Engine::UI::ClickPath(GetRuntime(), path);
    if (!error.empty()) {
        Engine::Log::Info("Hotkey: {}", error);
        return;
    }
    _lastPressed = path;
}

}  // namespace UI::Hotkeys
