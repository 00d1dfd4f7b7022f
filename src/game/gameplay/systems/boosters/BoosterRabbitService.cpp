/*
 * Compares the booster's remaining time with _rabbitActive on each update and acts only when the
 * two disagree. At the start it takes a rabbit from the pool and hands it the run time, rewards
 * and first waypoint; at the end it settles the due drop and gives the rabbit back. Both changes
 * need the level view and are tried again on the next update while there is none.
 */
#include "game/gameplay/systems/boosters/BoosterRabbitService.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/boosters/RabbitBoosterView.h"

namespace Gameplay::Systems::Boosters {

void BoosterRabbitService::Update() {
    if (!_boostersModel) return;
    double remaining = _boostersModel->RabbitDurationRemaining();
    if (remaining > 0 && !_rabbitActive) {
        View::LevelView* levelView = _level.Find(GetRuntime());
        if (!levelView) return;
        // Set before the template is checked, so a template without a view logs its error once per
        // run and not on every update.
        _rabbitActive = true;
        Engine::Transform* start = levelView->StartAnimalWaypoint();
        Engine::Vector3 at = start ? start->Position() : Engine::Vector3(0);
        auto& obj = GetRuntime().Pool().Take(_rabbitTemplate, at, Engine::Quaternion(1, 0, 0, 0));
        auto* view = obj.GetComponent<View::Boosters::RabbitBoosterView>();
        if (!view) {
            Engine::Log::Error("The rabbit template has no rabbit view");
            GetRuntime().Pool().Release(obj);
            return;
        }
        _rabbitBoosterView = Engine::Ref<View::Boosters::RabbitBoosterView>(view);
        view->Init(_boostersModel->Duration(Model::BoosterType::Rabbit), _boostersModel->CurrentNormalReward,
                   _boostersModel->CurrentPremiumReward, start);
    } else if (_rabbitActive && remaining <= 0) {
        View::LevelView* levelView = _level.Find(GetRuntime());
        if (!levelView) return;
        _rabbitActive = false;
        if (auto* view = _rabbitBoosterView.Get()) {
            // Payment comes before the release, because afterwards the object belongs to the pool
            // again.
            view->PayDueAtEnd(_boostersModel->Duration(Model::BoosterType::Rabbit));
            GetRuntime().Pool().Release(view->GetGameObject());
        }
        _rabbitBoosterView.Reset();
    }
}

}  // namespace Gameplay::Systems::Boosters
