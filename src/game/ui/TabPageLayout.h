#pragma once
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudPrefabs.h"

namespace UI {

// Where a tab's page sits: the whole width, between the top bar and the tab bar.
struct TabPageLayout {
    static constexpr float TabBarHeight = 84;

    static Engine::UI::RectTransform& PlacePage(Engine::GameObject& root) {
        auto* rect = root.GetComponent<Engine::UI::RectTransform>();
        if (!rect) rect = &root.AddComponent<Engine::UI::RectTransform>();
        rect->FillParent();
        rect->OffsetMin = Engine::Vector2(0, HudPrefabs::TopBarHeight);
        rect->OffsetMax = Engine::Vector2(0, -TabBarHeight);
        return *rect;
    }
};

}  // namespace UI
