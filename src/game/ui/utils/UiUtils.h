#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace Engine {
class GameObject;
class Runtime;
struct Touch;
}  // namespace Engine

namespace UI::Utils {

// The interface hit test of tap selection and the camera: whether a pointer is over the
// screen's interface, so that it never reaches the level. Only elements on the "UI" layer
// count, the layer an interface canvas's tree is on (an element takes it from itself or its
// nearest ancestor on a named layer); a canvas in the world, on another layer, lets the
// pointer through to the level.
class UiUtils {
public:
    static constexpr int UiLayer = 5;
    static constexpr const char* UiLayerName = "UI";
    // Names the layer (once per process; naming it again is harmless).
    static void DefineLayer();
    // Puts `canvasRoot` and so everything below it on the "UI" layer.
    static void PutOnUiLayer(Engine::GameObject& canvasRoot);
    static bool IsOnUiLayer(const Engine::GameObject& obj);

    static bool IsPointerOverUiObject(Engine::Runtime& runtime);
    static bool IsPointerOverUiObject(Engine::Runtime& runtime, const Engine::Vector2& position);
    static bool IsPointerOverUiObject(Engine::Runtime& runtime, const Engine::Touch& touch);

    // Reused by every test: a warm list allocates nothing.
    static std::vector<Engine::GameObject*>& ReusableResultsList();
};

}  // namespace UI::Utils
