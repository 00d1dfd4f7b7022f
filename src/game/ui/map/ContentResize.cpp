/*
 * Divides the strip among its children with anchors alone, then widens the strip to one parent
 * width per child, so the layout follows the screen's size without another call.
 */
#include "game/ui/map/ContentResize.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace UI::Map {

void ContentResize::Resize() {
    auto& children = GetTransform().Children();
    const float n = float(children.size());
    // An empty strip keeps its anchors, and the divisions by n below never see zero.
    if (n == 0) return;
    for (size_t i = 0; i < children.size(); ++i) {
        auto* rect = children[i]->GetGameObject().GetComponent<Engine::UI::RectTransform>();
        if (!rect) continue;
        // With 4 children, child 1 spans 0.25 to 0.5 of the strip.
        rect->AnchorMin = Engine::Vector2(float(i) / n, 0);
        rect->AnchorMax = Engine::Vector2(float(i + 1) / n, 1);
        rect->OffsetMin = rect->OffsetMax = Engine::Vector2(0);
    }
    if (auto* strip = GetGameObject().GetComponent<Engine::UI::RectTransform>()) {
        strip->AnchorMin = Engine::Vector2(0, 0);
        strip->AnchorMax = Engine::Vector2(n, 1);
        strip->OffsetMin = strip->OffsetMax = Engine::Vector2(0);
    }
}

}  // namespace UI::Map
