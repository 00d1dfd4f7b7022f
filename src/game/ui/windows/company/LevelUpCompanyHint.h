#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Scheduler.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class Transform;
}
namespace Gameplay::Model {
class CompanyModel;
}

namespace UI::Windows::Company {

// A pointing hand at the company panel for a new company's first level-up: it comes one
// second after level 1's XP is there and goes at the level-up.
class LevelUpCompanyHint : public Engine::Component {
public:
    static constexpr double ShowDelaySeconds = 1;
    static constexpr double TweenSeconds = 0.3;

    LevelUpCompanyHint(Engine::Transform* target, Gameplay::Model::CompanyModel* companyModel)
        : _target(target), _companyModel(companyModel) {}

    void StartTimer();
    void Show();
    void Hide();

protected:
    void Start() override;
    void OnDestroy() override { StopTimer(); }

private:
    Engine::Transform* _target;
    Gameplay::Model::CompanyModel* _companyModel;
    void StopTimer();

    // A scheduler timer of its own: the hint comes in a frame of play, which allocates nothing.
    std::optional<Engine::Rx::Scheduler::TimerId> _timer;
    Engine::Rx::Disposable _waitForXp;
};

}  // namespace UI::Windows::Company
