#pragma once
#include "engine/core/Math.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/systems/jobs/Job.h"
#include "game/ui/jobs/JobsDisplayUi.h"

#include <vector>

namespace Engine {
class Camera;
}
namespace Engine::UI {
class Button;
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace UI::Jobs {

// One job marker over the level: it follows its job's point on the screen, shows the job's
// progress and starts a waiting job when tapped. With off-screen markers on, a job outside
// the view keeps its marker on the screen's edge, turned towards the job; a tap there
// glides the camera to the job instead.
class JobsDisplayUi;

class JobsDisplayItem : public Engine::Component {
public:
    // World units above the job's own point: the marker floats over the tree.
    static constexpr float HeightAboveJob = 8;
    static constexpr float CenterCameraDuration = 1;

    JobsDisplayItem(Engine::UI::Button* button, Engine::UI::Image* progressImage, Engine::UI::RectTransform* rectTransform);

    void Load(Gameplay::Systems::Jobs::JobPtr job, Engine::Camera* targetCamera, bool showOffscreen);
    // The overlay whose panels the marker keeps clear of; none keeps it on the screen only.
    void SetOverlay(JobsDisplayUi* overlay) { _overlay = Engine::Ref<JobsDisplayUi>(overlay); }
    void UpdatePosition();
    void UpdateProgress();

    const Gameplay::Systems::Jobs::JobPtr& LoadedJob() const { return _loadedJob; }
    bool IsOffscreen() const { return _isOffscreen; }
    // Where a marker at screen pixel `centre` (y down) of half size `half` is drawn: fully on
    // a `screen`-sized screen and beside, never under, any of `panels`.
    static Engine::Vector2 KeepClear(Engine::Vector2 centre, Engine::Vector2 half, Engine::Vector2 screen,
                                     const std::vector<Engine::UI::Rect>& panels);
    // Degrees counter-clockwise on the screen; unturned, the marker points down at its job.
    float Angle() const { return _angle; }

protected:
    void Update() override;

private:
    void OnClick();

    Engine::UI::Button* _button;
    Engine::UI::Image* _progressImage;
    Engine::UI::RectTransform* _rectTransform;
    Engine::Rx::CompositeDisposable _disposable;
    Gameplay::Systems::Jobs::JobPtr _loadedJob;
    Engine::Ref<Engine::Camera> _renderingCamera;
    Engine::Ref<JobsDisplayUi> _overlay;
    bool _showOffscreen = false;
    bool _isOffscreen = false;
    float _angle = 0;
};

}  // namespace UI::Jobs
