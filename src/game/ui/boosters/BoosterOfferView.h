#pragma once
#include "engine/scene/Component.h"
#include "game/gameplay/model/BoosterType.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class BoostersModel;
}

namespace UI::Boosters {

// The offer button of one booster type: shown while that booster is offered, with the time
// left on the offer; a click opens the booster's window. It refreshes every RefreshSeconds of
// game time, also while hidden (the component sits on a child of the object it shows).
class BoosterOfferView : public Engine::Component {
public:
    static constexpr double RefreshSeconds = 0.5;

    BoosterOfferView(Gameplay::Model::BoosterType type, Engine::GameObject* shown, Engine::UI::Text* timerText,
                     Engine::UI::Button* button, Gameplay::Model::BoostersModel* boostersModel)
        : _boosterType(type), _shown(shown), _timerText(timerText), _button(button), _boostersModel(boostersModel) {}

    void Refresh();

protected:
    void Start() override;

private:
    Gameplay::Model::BoosterType _boosterType;
    Engine::GameObject* _shown;
    Engine::UI::Text* _timerText;
    Engine::UI::Button* _button;
    Gameplay::Model::BoostersModel* _boostersModel;
    bool _isActive = true;
    long long _shownSecond = -1;
};

}  // namespace UI::Boosters
