#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Prefab.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine
namespace Services {
class Currency;
}
namespace Gameplay::Model {
class CompanyModel;
}
namespace Gameplay::Systems::Jobs {
class JobsList;
}

namespace UI {

class CurrencyView;
namespace Jobs {
class JobsDisplayUi;
}

// Builders of the always-on interface: the top bar's currency counters, the job-marker
// overlay and the screen scaling of a canvas.
class HudPrefabs {
public:
    static constexpr float TopBarHeight = 96;
    static constexpr const char* ActivePlusSprite = "plus";
    static constexpr const char* InactivePlusSprite = "plus_off";
    // Below the shared interface canvas, so windows cover the markers.
    static constexpr int JobMarkersSortOrder = -1;
    // Above the shared interface canvas and its windows.
    static constexpr int CurrencyFlightsSortOrder = 10;
    // The least room the interface is laid out for (an 800x600 window gives 960x720): an
    // interface scale above 100 % stops where the canvas would be smaller.
    static constexpr Engine::Vector2 MinimumCanvasSize{960.0f, 720.0f};

    // Makes the canvas on `canvasObject` scale with the screen against `referenceResolution`
    // and adds the MatchWidthOrHeightUIAdaptor that picks width or height. The default
    // reference is the default window, where the scale stays 1.
    static void SetUpScreenScaling(Engine::GameObject& canvasObject,
                                   Engine::Vector2 referenceResolution = Engine::Vector2(1280, 720));

    struct TopBar {
        CurrencyView* Coins = nullptr;
        CurrencyView* Gems = nullptr;
    };
    // A strip along the top of `canvas` ("Canvas" of SharedUI) with the coins and gems counters.
    static TopBar BuildTopBar(Engine::GameObject& canvas, Services::Currency* coins, Services::Currency* gems,
                              Gameplay::Model::CompanyModel* company);

    // One job marker: a round button with the job's progress as a filled ring.
    static Engine::Prefab JobMarker();
    // A canvas of its own in `scene` ("JobMarkers") with the JobsDisplayUi following
    // `waitingJobs`. Build it in the sub-level scene: the job lists are reset when the
    // shared level logic loads, before the sub-level.
    static Jobs::JobsDisplayUi& BuildJobMarkerOverlay(Engine::Scene& scene, Gameplay::Systems::Jobs::JobsList* waitingJobs,
                                                      bool showOffscreenJobs = true);
};

}  // namespace UI
