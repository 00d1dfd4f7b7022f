/*
 * Sets the scene object active when the delivered value differs from HideOnToggle, so true with
 * HideOnToggle set hides it.
 */
#include "game/variables/SceneObjectToggle.h"

#include "engine/scene/GameObject.h"

namespace Korvel::Variables::Views {

void SceneObjectToggle::Awake() {
    IsActive.Subscribe([this](const bool& value) { GetGameObject().SetActive(value != HideOnToggle); })
        .AddTo(GetGameObject().Disposables());
}

}  // namespace Korvel::Variables::Views
