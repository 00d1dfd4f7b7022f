#include "game/ui/MatchWidthOrHeightUIAdaptor.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace UI {

void MatchWidthOrHeightUIAdaptor::Awake() {
    if (!_canvasScaler) _canvasScaler = GetGameObject().GetComponent<Engine::UI::Canvas>();
    if (!_canvasScaler) {
        Engine::Log::Error("MatchWidthOrHeightUIAdaptor - no canvas on {}", GetGameObject().Name());
        return;
    }
    // The same screen the canvas lays out on: a headless run without a size has the default one.
    const int width = GetRuntime().GetScreen().Width() > 0 ? GetRuntime().GetScreen().Width() : Engine::Screen::DefaultWidth;
    const int height = GetRuntime().GetScreen().Height() > 0 ? GetRuntime().GetScreen().Height() : Engine::Screen::DefaultHeight;
    const float ratio = float(height) / float(width);
    Engine::Log::Info("Screen ratio {}", ratio);
    if (ratio <= MaxRatioScaledByHeight) _canvasScaler->MatchWidthOrHeight = 1;
}

}  // namespace UI
