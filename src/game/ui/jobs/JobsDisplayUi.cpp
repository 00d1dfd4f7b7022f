#include "game/ui/jobs/JobsDisplayUi.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/ui/jobs/JobsDisplayItem.h"

#include <algorithm>

namespace UI::Jobs {
using Gameplay::Systems::Jobs::JobPtr;

JobsDisplayUi::JobsDisplayUi(Gameplay::Systems::Jobs::JobsList* waitingJobsList, Engine::Prefab markerTemplate,
                             bool showOffscreenJobs)
    : _showOffscreenJobs(showOffscreenJobs), _template(std::move(markerTemplate)), _waitingJobsList(waitingJobsList) {}

void JobsDisplayUi::Start() {
    _renderCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetRuntime()));
    _jobToViewMap.clear();
    if (!_waitingJobsList) {
        Engine::Log::Error("JobsDisplayUi - no waiting jobs list set");
        return;
    }
    _waitingJobsList->OnJobAdded().Subscribe([this](const JobPtr& job) { OnJobAdded(job); }).AddTo(Disposables());
    _waitingJobsList->OnJobRemoved().Subscribe([this](const JobPtr& job) { OnJobRemoved(job); }).AddTo(Disposables());
    // Jobs that started waiting before the overlay's first frame get their markers too.
    for (const JobPtr& job : _waitingJobsList->Jobs()) OnJobAdded(job);
}

void JobsDisplayUi::OnJobAdded(const JobPtr& job) {
    if (!job || MarkerOf(job)) return;
    Engine::GameObject& obj = GetRuntime().Pool().Take(_template, &GetTransform());
    auto* item = obj.GetComponent<JobsDisplayItem>();
    if (!item) {
        Engine::Log::Error("JobsDisplayUi - the marker template {} has no JobsDisplayItem", _template.Name);
        GetRuntime().Pool().Release(obj);
        return;
    }
    if (!_renderCamera) _renderCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(GetRuntime()));
    item->Load(job, _renderCamera.Get(), _showOffscreenJobs);
    _jobToViewMap.emplace_back(job, Engine::Ref<JobsDisplayItem>(item));
}

void JobsDisplayUi::OnJobRemoved(const JobPtr& job) {
    auto it = std::find_if(_jobToViewMap.begin(), _jobToViewMap.end(), [&](const auto& e) { return e.first == job; });
    if (it == _jobToViewMap.end()) return;
    if (JobsDisplayItem* item = it->second.Get()) {
        item->Load(nullptr, nullptr, _showOffscreenJobs);  // let go of the job while pooled
        GetRuntime().Pool().Release(item->GetGameObject());
    }
    _jobToViewMap.erase(it);
}

JobsDisplayItem* JobsDisplayUi::MarkerOf(const JobPtr& job) const {
    for (const auto& [j, item] : _jobToViewMap)
        if (j == job) return item.Get();
    return nullptr;
}

void JobsDisplayUi::OnDestroy() {
    // Markers still under the overlay go with it; the pool forgets destroyed instances.
    _jobToViewMap.clear();
}

}  // namespace UI::Jobs
