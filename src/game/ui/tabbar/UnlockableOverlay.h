#pragma once
#include "engine/scene/Component.h"
#include "game/utils/UnlockType.h"

#include <string>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
}
namespace Gameplay::Model {
class CompanyModel;
}

namespace UI::TabBar {

// Lays an overlay over a panel, its label saying at which level it opens, until the
// company opens the panel's feature.
class UnlockableOverlay : public Engine::Component {
public:
    UnlockableOverlay(::Utils::UnlockType unlockType, Engine::UI::Text* text, Engine::GameObject* overlay,
                      Gameplay::Model::CompanyModel* companyModel, std::string message = "Level {0}")
        : _unlockType(unlockType), _text(text), _overlay(overlay), _message(std::move(message)), _companyModel(companyModel) {}

protected:
    void Start() override;

private:
    ::Utils::UnlockType _unlockType;
    Engine::UI::Text* _text;
    Engine::GameObject* _overlay;
    std::string _message;
    Gameplay::Model::CompanyModel* _companyModel;
    std::string _unlockedText;
};

}  // namespace UI::TabBar
