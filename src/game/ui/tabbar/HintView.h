#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "game/utils/UnlockType.h"

#include <string>

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Button;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace UI::Utils {
class GenericStorage;
}

namespace UI::TabBar {

// A hint bubble shown once per saved game: a moment after the company first reaches both
// its level and its feature's unlock level, for a while or until dismissed.
class HintView : public Engine::Component {
public:
    static constexpr double TweenSeconds = 0.3;

    // The editor-set parts; the buttons may be null.
    struct Setup {
        Engine::Transform* Target = nullptr;
        Engine::UI::Button* CloseButton = nullptr;
        Engine::UI::Button* HintedActionPerformedButton = nullptr;
        ::Utils::UnlockType UnlockType = ::Utils::UnlockType::HireLumberjacks;
        std::string FlagName;
        float DisplayDelay = 1;
        float DisplayDuration = 10;
        int LevelRequired = 1;
        Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        UI::Utils::GenericStorage* GenericStorage = nullptr;
    };

    explicit HintView(Setup setup) : _s(std::move(setup)) {}

    const std::string& FlagName() const { return _s.FlagName; }
    bool IsShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Check();
    void Show();
    void Hide();

    Setup _s;
    Engine::Rx::Disposable _timer;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::TabBar
