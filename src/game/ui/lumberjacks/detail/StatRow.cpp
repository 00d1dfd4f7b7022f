/*
 * Writes one attribute row's effect text, switches its sprites and tint between an active and an
 * inactive look, and punches the level number when the level rises. A part left null is skipped,
 * so the rest of the row still updates.
 */
#include "game/ui/lumberjacks/detail/StatRow.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UI::Windows::Lumberjacks::Detail {

void StatRow::SetText(const std::string& effectText, const std::string& levelUpEffect) {
    if (!EffectText) return;
    std::string& v = EffectText->Value;
    v.assign(effectText);
    v.append(" ").append(GainColorTag).append(levelUpEffect).append("</color>");
}

void StatRow::SetActive(bool active) {
    if (LevelUpButton) LevelUpButton->GetGameObject().SetActive(active);
    if (LevelUpButtonFake) LevelUpButtonFake->SetActive(active);
    if (LevelBackgroundImage) LevelBackgroundImage->SpriteId = active ? ActiveBackgroundSprite : InactiveBackgroundSprite;
    if (ContentBackgroundImage) {
        ContentBackgroundImage->SpriteId = active ? ActiveBackgroundFullWidthSprite : InactiveBackgroundFullWidthSprite;
        ContentBackgroundImage->Color = active ? ActiveMaterial : InactiveMaterial;
    }
}

void StatRow::AnimateLevelUp() {
    if (!LevelText) return;
    // A punch still running would go on writing the scale, so it is ended before the reset to 1;
    // otherwise a quick second level-up would start from a half-punched size.
    _lastTween.Kill();
    Engine::Transform& t = LevelText->GetTransform();
    t.SetLocalScale(Engine::Vector3(1));
    _lastTween = GetRuntime().Tweens().DoPunchScale(t, Engine::Vector3(1), 1.0, 1, 1);
}

void StatRow::OnDestroy() { _lastTween.Kill(); }

}  // namespace UI::Windows::Lumberjacks::Detail
