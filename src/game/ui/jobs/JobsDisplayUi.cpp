#include "game/ui/jobs/JobsDisplayUi.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/render/Screen.h"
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
    item->SetOverlay(this);
    item->Load(job, _renderCamera.Get(), _showOffscreenJobs);
    _jobToViewMap.emplace_back(job, Engine::Ref<JobsDisplayItem>(item));
}

void JobsDisplayUi::OnJobRemoved(const JobPtr& job) {
    auto it = std::find_if(_jobToViewMap.begin(), _jobToViewMap.end(), [&](const auto& e) { return e.first == job; });
    if (it == _jobToViewMap.end()) return;
    // The marker may be gone already; the pair is erased either way, so the job isn't held by the
    // map.
    if (JobsDisplayItem* item = it->second.Get()) {
        item->Load(nullptr, nullptr, _showOffscreenJobs);  // let go of the job while pooled
        GetRuntime().Pool().Release(item->GetGameObject());
    }
    _jobToViewMap.erase(it);
}

// A linear search that compares job pointers, not their contents.
JobsDisplayItem* JobsDisplayUi::MarkerOf(const JobPtr& job) const {
    for (const auto& [j, item] : _jobToViewMap)
        if (j == job) return item.Get();
    return nullptr;
}

float JobsDisplayUi::Scale() const {
    const auto* own = GetGameObject().GetComponent<Engine::UI::Canvas>();
    return own ? own->Scale() : 1.0f;
}

const std::vector<Engine::UI::Rect>& JobsDisplayUi::PanelsAbove() {
    const uint64_t frame = GetRuntime().GetTime().FrameCount;
    if (frame == _panelsFrame) return _panels;
    _panelsFrame = frame;
    _panels.clear();
    const auto* own = GetGameObject().GetComponent<Engine::UI::Canvas>();
    const int below = own ? own->SortOrder : 0;
    const float screenArea = float(GetRuntime().GetScreen().Width()) * float(GetRuntime().GetScreen().Height());
    // Whatever is drawn: a marker under a bar's backdrop is hidden even where no tap stops.
    auto blocks = [](const Engine::GameObject& obj) {
        if (auto* b = obj.GetComponent<Engine::UI::Button>(); b && b->Enabled()) return true;
        if (auto* g = obj.GetComponent<Engine::UI::Gradient>(); g && g->Enabled()) return true;
        auto* image = obj.GetComponent<Engine::UI::Image>();
        return image && image->Enabled() && image->Color.A > 0;
    };
    // The canvas's own children are the bars and panels, drawn or not: the top bar's strip is
    // the interface's, not the level's. Under them only what is drawn counts.
    auto add = [&](const Engine::GameObject& obj, float scale, bool whole) {
        if (!obj.IsActiveInHierarchy() || !(whole || blocks(obj)) || !obj.GetComponent<Engine::UI::RectTransform>()) return;
        // Resolved now: the stored rectangles are as fresh as the last pass that drew them.
        Engine::UI::Rect r = Engine::UI::CanvasLayout::RectOf(obj);
        r.Min = r.Min * scale;
        r.Max = r.Max * scale;
        const Engine::Vector2 size = r.Size();
        if (size.x <= 0 || size.y <= 0 || size.x * size.y > screenArea * 0.5f) return;
        _panels.push_back(r);
    };
    for (const Engine::Ref<Engine::UI::Canvas>& ref : Engine::UI::Canvas::EnabledCanvases(GetRuntime())) {
        const Engine::UI::Canvas* canvas = ref.Get();
        if (!canvas || &canvas->GetRuntime() != &GetRuntime() || !canvas->IsRoot() || canvas->SortOrder <= below) continue;
        for (const Engine::Transform* child : canvas->GetTransform().Children()) {
            const Engine::GameObject& obj = child->GetGameObject();
            if (!obj.IsActiveInHierarchy()) continue;
            add(obj, canvas->Scale(), true);
            // Hints and bubbles sit a level or two further down (TabContent/HireHint/Bubble).
            for (const Engine::Transform* grandchild : child->Children()) {
                if (!grandchild->GetGameObject().IsActiveInHierarchy()) continue;
                add(grandchild->GetGameObject(), canvas->Scale(), false);
                for (const Engine::Transform* deeper : grandchild->Children())
                    add(deeper->GetGameObject(), canvas->Scale(), false);
            }
        }
    }
    return _panels;
}

void JobsDisplayUi::OnDestroy() {
    // Markers still under the overlay go with it; the pool forgets destroyed instances.
    _jobToViewMap.clear();
}

}  // namespace UI::Jobs
