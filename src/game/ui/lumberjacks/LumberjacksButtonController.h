#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}
namespace Gameplay::Model {
class CompanyModel;
class LumberjacksModel;
}  // namespace Gameplay::Model

namespace UI::Windows::Lumberjacks {

// The tab bar's worker button: locked below company level 2 ("Level 2"), with a badge when
// there is something to do with the workers, checked every 1.2 seconds.
class LumberjacksButtonController : public Engine::Component {
public:
    static constexpr int UnlockLevel = 2;
    static constexpr double CheckSeconds = 1.2;

    struct Setup {
        // The tab bar button's SetEnabled(enabled, lock text).
        std::function<void(bool enabled, const std::string& lockText)> SetTabEnabled;
        Engine::GameObject* NotificationIcon = nullptr;
        const Gameplay::Model::CompanyModel* CompanyModel = nullptr;
        const Gameplay::Model::LumberjacksModel* LumberjacksModel = nullptr;
    };

    explicit LumberjacksButtonController(Setup setup) : _s(std::move(setup)) {}

    // Whether the badge shows now.
    bool BadgeWanted() const;

protected:
    void Start() override;
    void OnDestroy() override { _disposable.Clear(); }

private:
    Setup _s;
    Engine::Rx::CompositeDisposable _disposable;
};

}  // namespace UI::Windows::Lumberjacks
