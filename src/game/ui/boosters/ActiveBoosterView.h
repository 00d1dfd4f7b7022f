/*
 * Declares the component that polls the model for one booster's remaining time; it only points to
 * the widgets and the model and does not own them.
 */
#pragma once
#include "engine/scene/Component.h"
#include "game/gameplay/model/BoosterType.h"

namespace Engine::UI {
class Text;
}
namespace Gameplay::Model {
class BoostersModel;
}

namespace UI::Boosters {

// Shows one running booster and its remaining time, refreshed every RefreshSeconds of game time.
class ActiveBoosterView : public Engine::Component {
public:
    static constexpr double RefreshSeconds = 0.5;

    ActiveBoosterView(Gameplay::Model::BoosterType type, Engine::GameObject* shown, Engine::UI::Text* timerText,
                      const Gameplay::Model::BoostersModel* boostersModel)
        : _boosterType(type), _shown(shown), _timerText(timerText), _boostersModel(boostersModel) {}

    void Refresh();

protected:
    void Start() override;

private:
    double Remaining() const;

    Gameplay::Model::BoosterType _boosterType;
    Engine::GameObject* _shown;
    Engine::UI::Text* _timerText;
    const Gameplay::Model::BoostersModel* _boostersModel;
    // Starts true to match an object built active, so the first Refresh hides an idle booster.
    bool _isActive = true;
    // No shown second is negative, so -1 lets the first timer write through.
    long long _shownSecond = -1;
};

}  // namespace UI::Boosters
