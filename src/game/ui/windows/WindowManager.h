#pragma once
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsList.h"

#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {
class Transform;
}

namespace UI::Windows {

// Opens windows from the template list under the interface canvas and keeps the list of
// the windows it opened. One is in charge in a runtime: a second one removes itself.
class WindowManager : public Engine::Component {
public:
    WindowManager(Engine::Transform* parentingCanvas, const WindowsList* windowsList)
        : _parentingCanvas(parentingCanvas), _windowsList(windowsList) {
        _usesUpdate = true;
    }

    // The manager in charge in the runtime, or null.
    static WindowManager* Instance(Engine::Runtime& runtime);

    // The window the caller then initialises (an open one when the kind allows no
    // duplicates), or null when no template builds a T.
    template <typename T>
    T* OpenWindow() {
        static_assert(std::is_base_of_v<Window, T>, "OpenWindow opens a Window kind");
        const WindowTemplate* tpl = _windowsList ? _windowsList->Find<T>() : nullptr;
        if (!tpl) {
            Engine::Log::Error("Missing window \"{0}\"", ReadableTypeName(typeid(T)));
            return nullptr;
        }
        ForgetReleased();
        if (!tpl->AllowsDuplicates)
            if (T* same = FindOpenWindow<T>()) return same;
        return dynamic_cast<T*>(Place(*tpl));
    }

    // The same for the row named `kind`, whose window is a T (its root object bears the name).
    template <typename T>
    T* OpenWindow(std::string_view kind) {
        static_assert(std::is_base_of_v<Window, T>, "OpenWindow opens a Window kind");
        const WindowTemplate* tpl = _windowsList ? _windowsList->Find<T>(kind) : nullptr;
        if (!tpl) {
            Engine::Log::Error("Missing window \"{0}\"", kind);
            return nullptr;
        }
        ForgetReleased();
        if (!tpl->AllowsDuplicates)
            for (const Engine::Ref<Window>& open : _openWindows)
                if (auto* w = dynamic_cast<T*>(open.Get()); w && w->GetGameObject().IsActiveSelf() &&
                                                            w->GetGameObject().Name() == kind)
                    return w;
        return dynamic_cast<T*>(Place(*tpl));
    }

    // The first open window of kind T, or null.
    template <typename T>
    T* FindOpenWindow() const {
        for (const Engine::Ref<Window>& open : _openWindows)
            if (auto* w = dynamic_cast<T*>(open.Get()); w && w->GetGameObject().IsActiveSelf()) return w;
        return nullptr;
    }

    // Releases a window this manager opened (Window::Close calls it).
    void CloseWindow(Window& window);
    // Closes every open window, the newest first.
    void CloseAllWindows();

    // In opening order.
    std::vector<Window*> OpenWindows() const;
    // A modal window is open: the level takes no input.
    bool HasModalWindow() const;
    // What Esc does: the topmost modal window closes if it may (Window::ClosesOnEscape);
    // a window that must be answered stays. True when a window closed.
    bool CloseTopWindowByEscape();
    Engine::Transform* ParentingCanvas() const { return _parentingCanvas; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Window* Place(const WindowTemplate& tpl);
    // Drops windows the pool took back behind the manager's back (a sub-level load releases
    // every pooled object), so a stale one is never handed out again.
    void ForgetReleased();

    static Engine::Ref<WindowManager>& InCharge(Engine::Runtime& runtime);
    Engine::Transform* _parentingCanvas;
    const WindowsList* _windowsList;
    std::vector<Engine::Ref<Window>> _openWindows;
};

}  // namespace UI::Windows
