#pragma once
#include "engine/scene/Component.h"
#include "game/utils/UnlockType.h"

#include <string>

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Gameplay::Model {
class CompanyModel;
}

namespace UI::TabBar {

// A button that stays greyed, its label saying "Level N", until the company opens its feature.
class UnlockableButton : public Engine::Component {
public:
    UnlockableButton(::Utils::UnlockType unlockType, Engine::UI::Text* text, Engine::UI::Button* button,
                     Gameplay::Model::CompanyModel* companyModel)
        : _unlockType(unlockType), _text(text), _button(button), _companyModel(companyModel) {}

protected:
    void Start() override;

private:
    ::Utils::UnlockType _unlockType;
    Engine::UI::Text* _text;
    Engine::UI::Button* _button;
    Gameplay::Model::CompanyModel* _companyModel;
    std::string _unlockedText;
};

}  // namespace UI::TabBar
