#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"

namespace Data {
class MapSubLevel;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class LevelModel;
}
namespace Services {
class Currency;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::Map {

// One sub-level's marker on its level's page: locked, in progress with the running
// sub-level's completion, or completed; a completed one shows a tooltip with its name and
// income when tapped, for TooltipSeconds of game time.
class MapSubLevelView : public Engine::Component {
public:
    static constexpr double TooltipSeconds = 4;

    struct Setup {
        const Data::MapSubLevel* SubLevel = nullptr;
        Engine::GameObject* LockImage = nullptr;
        Engine::GameObject* TreeImage = nullptr;
        Engine::UI::Text* BottomText = nullptr;
        Engine::UI::Button* TooltipButton = nullptr;
        Engine::GameObject* GlowEffect = nullptr;
        Engine::GameObject* Tooltip = nullptr;
        Engine::UI::Text* LevelNameText = nullptr;
        Engine::UI::Text* IncomeText = nullptr;
        const Services::LevelProgress::LevelProgressService* LevelProgressService = nullptr;
        const Services::Currency* BasicCurrency = nullptr;
        const Gameplay::Model::LevelModel* LevelModel = nullptr;
    };

    explicit MapSubLevelView(Setup setup) : _s(setup) {}

    void ReloadSubLevel(const Data::MapSubLevel* subLevel);
    void ReloadTooltip();
    void ReloadProgress(float progress);
    // What the tooltip button does.
    void ToggleTooltip();

    const Data::MapSubLevel* SubLevel() const { return _s.SubLevel; }
    bool TooltipShown() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Setup _s;
    Engine::Rx::Disposable _timer;
    Engine::Rx::Disposable _progressUpdate;
};

}  // namespace UI::Map
