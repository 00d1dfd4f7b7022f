#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace UI::Windows::Lumberjacks::Detail {

// One attribute of the detail window: its level, effect, the next step's gain and the button
// that spends points on it. The editor-set parts may be null.
class StatRow : public Engine::Component {
public:
    // What a row's effect text adds after the effect: the gain of the next level.
    static constexpr const char* GainColorTag = "<color=#71BB4F>";

    Engine::UI::Text* NameText = nullptr;
    Engine::UI::Text* EffectText = nullptr;
    Engine::UI::Text* LevelText = nullptr;
    Engine::UI::Text* ApNeededText = nullptr;
    Engine::UI::RectTransform* LevelTextRectTransform = nullptr;
    Engine::UI::Button* LevelUpButton = nullptr;
    Engine::GameObject* LevelUpButtonFake = nullptr;
    Engine::UI::Image* ContentBackgroundImage = nullptr;
    Engine::UI::Image* LevelBackgroundImage = nullptr;
    std::string ActiveBackgroundSprite, InactiveBackgroundSprite;
    std::string ActiveBackgroundFullWidthSprite, InactiveBackgroundFullWidthSprite;
    // Images carry no material here: the two materials are tints.
    Engine::Color ActiveMaterial{1, 1, 1, 1};
    Engine::Color InactiveMaterial{0.62f, 0.62f, 0.66f, 1};

    void SetText(const std::string& effectText, const std::string& levelUpEffect);
    void SetActive(bool active);
    void AnimateLevelUp();

protected:
    void OnDestroy() override;

private:
    Engine::Tween _lastTween;
};

}  // namespace UI::Windows::Lumberjacks::Detail
