#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Audio {
class Sound;
}
namespace Engine::UI {
class Button;
}
namespace Gameplay::UI {
class ParticleEffect;
}
namespace UI::TabBar {
class TabBarController;
}

namespace UI::Windows {

class WindowAnimator;

// Base of every panel that covers part of the screen. The manager opens and releases the
// windows it makes; a tab window (TabBarController set) is only hidden by its tab bar.
class Window : public Engine::Component {
public:
    // A kind that derives from another window kind names it here, so that opening the base
    // kind also finds templates of the derived one.
    using BaseWindow = Window;

    // The editor-set parts; every pointer may be null.
    struct Parts {
        WindowAnimator* Animator = nullptr;
        std::vector<Engine::UI::Button*> CloseButtons;
        Audio::Sound* OpenSound = nullptr;
        Audio::Sound* CloseSound = nullptr;
        // Keeps the pointer from the level behind it while open (a toast does not).
        bool Modal = true;
        // Must be answered by one of its own buttons: Esc leaves it open even where it
        // has a close button (rewards, the level-completed windows).
        bool MustBeAnswered = false;
    };

    TabBar::TabBarController* TabBarController = nullptr;
    // False: at most one window of this kind is open at a time.
    bool AllowsDuplicates = false;

    Window() = default;
    explicit Window(Parts parts) : _parts(std::move(parts)) {}
    ~Window() override = default;

    // One event per Close().
    Engine::Rx::Observable<Engine::Rx::Unit> OnClose();
    // Called by the manager right after it placed the window.
    void Open();
    // A short pop of the window's frame as it appears (the tab bar calls it for tab windows).
    // On the real clock, so it also plays while the game clock stands; nothing waits for it.
    void PlayOpenPop();
    static constexpr double PopSeconds = 0.15;
    static constexpr float PopFromScale = 0.9f;
    void Close();

    const Parts& GetParts() const { return _parts; }
    // Esc may close it: it has a close button and need not be answered.
    bool ClosesOnEscape() const { return !_parts.MustBeAnswered && !_parts.CloseButtons.empty(); }

protected:
    // The first-frame hook: window kinds that override it call it first.
    void Start() override;
    void OnDestroy() override;

    // The subscriptions of the latest Init; each Init clears them first.
    Engine::Rx::CompositeDisposable& Subscriptions() { return _disposable; }

    // Multiplies the effect's scale by the x of this window's parent's world scale, so that
    // it matches the interface's scale.
    void ScaleToInterface(Gameplay::UI::ParticleEffect* particles) const;

private:
    void FinishClose();

    Parts _parts;
    Engine::Rx::CompositeDisposable _disposable;
    std::unique_ptr<Engine::Rx::Subject<Engine::Rx::Unit>> _onCloseSubject;
};

}  // namespace UI::Windows
