/*
 * Starts two endless tweens, a steady turn of the rotor and a slow swing of the head, each left
 * out when its transform is null and linked to this object.
 */
#include "game/ui/styles/WindTurbineAnimation.h"

#include "engine/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace UI::Styles {

void WindTurbineAnimation::Start() {
    if (!GetRuntime().Presenting()) return;  // only for the eye: a headless run leaves it still
    auto& tweens = GetRuntime().Tweens();
    if (_rotationTransform) {
        // -15° every 0.8 s, adding up: one even turn of the rotor every 19.2 s.
        Engine::Transform* rotor = _rotationTransform;
        // The turn is added to the rotor's starting angles, which keeps its given tilt; -360 looks
        // the same as 0, so the restart does not show.
        const Engine::Vector3 start = rotor->LocalEulerAngles();
        tweens
            .DoValue<float>([] { return 0.0f; },
                            [rotor, start](float angle) { rotor->SetLocalEulerAngles(start + Engine::Vector3(0, 0, angle)); },
                            -360.0f, 0.8 * 24)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1)
            .SetLink(GetGameObject());
    }
    if (_headTransform) {
        Engine::Sequence head = tweens.CreateSequence();
        head.Append(tweens.DoLocalRotate(*_headTransform, Engine::Vector3(0, 15, 0), 4).SetEase(Engine::Ease::InOutQuad));
        head.AppendInterval(8);
        head.Append(tweens.DoLocalRotate(*_headTransform, Engine::Vector3(0, -30, 0), 8).SetEase(Engine::Ease::InOutQuad));
        // Yoyo plays the 4 + 8 + 8 = 20 s backwards, so the head returns without a jump and a full
        // cycle takes 40 s.
        head.SetLoops(-1, Engine::LoopType::Yoyo);
        head.SetLink(GetGameObject());
    }
}

}  // namespace UI::Styles
