#pragma once
#include "engine/scene/Component.h"
#include "game/variables/BoolReference.h"

namespace Korvel::Variables::Views {

// Shows its scene object while IsActive is true, or hides it then with HideOnToggle.
class SceneObjectToggle : public Engine::Component {
public:
    BoolReference IsActive;
    bool HideOnToggle = false;

    SceneObjectToggle() = default;
    SceneObjectToggle(BoolReference isActive, bool hideOnToggle)
        : IsActive(std::move(isActive)), HideOnToggle(hideOnToggle) {}

protected:
    // Subscribes for the life of the scene object.
    void Awake() override;
};

}  // namespace Korvel::Variables::Views
