/*
 * Decides whether a pointer is over the screen's interface. The overloads for a touch and for all
 * current input both end in the one that takes a position, which raycasts the interface and
 * filters the hits through IsOnUiLayer.
 */
#include "game/ui/utils/UiUtils.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace UI::Utils {

void UiUtils::DefineLayer() { Engine::Layers::Define(UiLayer, UiLayerName); }

void UiUtils::PutOnUiLayer(Engine::GameObject& canvasRoot) {
    DefineLayer();
    canvasRoot.SetLayer(UiLayer);
}

bool UiUtils::IsOnUiLayer(const Engine::GameObject& obj) {
    const int ui = Engine::Layers::NameToLayer(UiLayerName);
    if (ui < 0) return false;
    // Climbs from the object to the root, and the first layer other than Default decides. An
    // element on Default under a "UI" canvas counts; one under a nearer ancestor on another layer
    // does not.
    for (const Engine::Transform* t = &obj.GetTransform(); t; t = t->Parent()) {
        const int layer = t->GetGameObject().Layer();
        if (layer != Engine::Layers::Default) return layer == ui;
    }
    return false;
}

std::vector<Engine::GameObject*>& UiUtils::ReusableResultsList() {
    static std::vector<Engine::GameObject*> results;
    return results;
}

bool UiUtils::IsPointerOverUiObject(Engine::Runtime& runtime, const Engine::Vector2& position) {
    if (!Engine::UI::EventSystem::Current(runtime)) {
        Engine::Log::Warning("Missing event system");
        return false;
    }
    // One list shared by all callers, so its contents should not be kept across another hit test.
    std::vector<Engine::GameObject*>& results = ReusableResultsList();
    Engine::UI::EventSystem::RaycastAll(runtime, position, results);
    for (const Engine::GameObject* obj : results)
        if (IsOnUiLayer(*obj)) return true;
    return false;
}

bool UiUtils::IsPointerOverUiObject(Engine::Runtime& runtime, const Engine::Touch& touch) {
    return IsPointerOverUiObject(runtime, touch.Position);
}

bool UiUtils::IsPointerOverUiObject(Engine::Runtime& runtime) {
    const Engine::Input& input = runtime.Input();
    for (const Engine::Touch& touch : input.Touches())
        if (IsPointerOverUiObject(runtime, touch)) return true;
    // The mouse position is tested even when there are touches, provided none of them hit.
    return IsPointerOverUiObject(runtime, input.MousePosition());
}

}  // namespace UI::Utils
