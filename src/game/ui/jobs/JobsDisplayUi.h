#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/systems/jobs/Job.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
}
namespace Gameplay::Systems::Jobs {
class JobsList;
}

namespace UI::Jobs {

class JobsDisplayItem;

// The screen overlay of job markers: one pooled marker for each job in the waiting list,
// for as long as the job is in it.
class JobsDisplayUi : public Engine::Component {
public:
    // `markerTemplate` builds an object holding a JobsDisplayItem.
    JobsDisplayUi(Gameplay::Systems::Jobs::JobsList* waitingJobsList, Engine::Prefab markerTemplate, bool showOffscreenJobs);

    // The marker shown for a job, or null.
    JobsDisplayItem* MarkerOf(const Gameplay::Systems::Jobs::JobPtr& job) const;
    size_t MarkerCount() const { return _jobToViewMap.size(); }

    // Screen rectangles (pixels, y down) of the interface's panels drawn over the markers this
    // frame: a marker kept clear of them is pressed where it is drawn. Looked for once a frame,
    // three levels deep under the canvases above the overlay; screen-wide backdrops are left out.
    const std::vector<Engine::UI::Rect>& PanelsAbove();
    // Screen pixels per canvas unit of the overlay.
    float Scale() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnJobAdded(const Gameplay::Systems::Jobs::JobPtr& job);
    void OnJobRemoved(const Gameplay::Systems::Jobs::JobPtr& job);

    bool _showOffscreenJobs;
    Engine::Prefab _template;
    Gameplay::Systems::Jobs::JobsList* _waitingJobsList;
    std::vector<std::pair<Gameplay::Systems::Jobs::JobPtr, Engine::Ref<JobsDisplayItem>>> _jobToViewMap;
    Engine::Ref<Engine::Camera> _renderCamera;
    std::vector<Engine::UI::Rect> _panels;
    uint64_t _panelsFrame = ~uint64_t(0);
};

}  // namespace UI::Jobs
