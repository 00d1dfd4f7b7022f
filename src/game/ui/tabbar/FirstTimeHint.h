#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class ChoppedTreesList;
class DropPointsList;
class LevelModel;
class TruncatedTreesList;
}  // namespace Gameplay::Model
namespace Korvel::Variables {
class IntVariable;
}
namespace Services {
class Currency;
}

namespace UI::TabBar {

// The newcomer's first minute in three steps: the workers chop, the logs go to the storage,
// the truck pays. Shown in the first sub-level only, each step until the player has seen it
// happen; the step reached is saved, so the hint never comes back once done or dismissed.
class FirstTimeHint : public Engine::Component {
public:
    static constexpr int Steps = 3;  // the saved step: 0..2 the one shown, 3 done
    static constexpr double CheckSeconds = 0.25;
    static constexpr double ShowDelaySeconds = 1;
    // The last step stays a moment after the first sale, so the coins are seen to come.
    static constexpr double LastStepSeconds = 4;
    static constexpr double TweenSeconds = 0.3;
    static constexpr int FirstSubLevelIndex = 1;  // MapSubLevel::GlobalIndex

    static const char* StepText(int step);

    // The editor-set parts; any may be null.
    struct Setup {
        Engine::Transform* Bubble = nullptr;
        Engine::UI::Text* Text = nullptr;
        Engine::UI::Text* StepText = nullptr;  // "1/3"
        Engine::UI::Button* CloseButton = nullptr;
        Korvel::Variables::IntVariable* Step = nullptr;
        Gameplay::Model::LevelModel* Level = nullptr;
        Gameplay::Model::ChoppedTreesList* ChoppedTrees = nullptr;
        Gameplay::Model::TruncatedTreesList* TruncatedTrees = nullptr;
        Gameplay::Model::DropPointsList* Storages = nullptr;
        Services::Currency* Coins = nullptr;
    };

    explicit FirstTimeHint(Setup setup) : _s(setup) {}

    // While it answers true (a window or a tab is open over the level) the bubble steps
    // aside; the steps go on being watched.
    void SetCovered(std::function<bool()> covered) { _covered = std::move(covered); }

    bool IsShown() const;
    // The step on screen, or -1 while the bubble is hidden.
    int ShownStep() const { return IsShown() ? _shownStep : -1; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int SavedStep() const;
    void Save(int step);
    void Check();
    // The step the level shows the player has seen, at least the saved one.
    int StepReached(int saved);
    void Show(int step);
    void Hide();

    Setup _s;
    std::function<bool()> _covered;
    int _shownStep = -1;
    double _coinsAtStart = -1;
    bool _finishing = false;
    bool _hiding = false;
    Engine::Rx::Disposable _delay;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::TabBar
