/*
 * Places a job's marker by projecting a point above the job into the viewport and using the result
 * as the marker's anchor. Load binds the job, camera and button, then Update refreshes the
 * position each frame and the fill once the job has started. UpdatePosition also decides whether
 * the marker counts as off-screen, and OnClick relies on that to choose between moving the camera
 * and starting the job.
 */
#include "game/ui/jobs/JobsDisplayItem.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/camera/CenterCameraEvent.h"
#include "game/utils/Extensions.h"

#include <cmath>

namespace UI::Jobs {

JobsDisplayItem::JobsDisplayItem(Engine::UI::Button* button, Engine::UI::Image* progressImage,
                                 Engine::UI::RectTransform* rectTransform)
    : _button(button), _progressImage(progressImage), _rectTransform(rectTransform) {
    _usesUpdate = true;
}

void JobsDisplayItem::Load(Gameplay::Systems::Jobs::JobPtr job, Engine::Camera* targetCamera, bool showOffscreen) {
    // Markers are loaded again for other jobs; without dropping the old subscription one tap would
    // call OnClick several times.
    _disposable.Clear();
    _loadedJob = std::move(job);
    _renderingCamera = Engine::Ref<Engine::Camera>(targetCamera);
    _showOffscreen = showOffscreen;
    if (_button) {
        _button->Interactable = _loadedJob && !_loadedJob->IsStarted;
        _button->OnClick().Subscribe([this](const Engine::Rx::Unit&) { OnClick(); }).AddTo(_disposable);
    }
    if (_rectTransform) {
        // The marker's pivot sits on its anchor: an anchored position of zero.
        const Engine::Vector2 size = _rectTransform->OffsetMax - _rectTransform->OffsetMin;
        _rectTransform->Place(_rectTransform->AnchorMin, size);
    }
    UpdatePosition();
    UpdateProgress();
}

void JobsDisplayItem::Update() {
    if (!_loadedJob) return;
    if (_loadedJob->IsStarted) UpdateProgress();
    UpdatePosition();
}

void JobsDisplayItem::OnClick() {
    if (!_loadedJob) return;
    // Checked before the start, so a tap on an edge marker only brings the job into view and never
    // starts it unseen.
    if (_isOffscreen) {
        GetRuntime().Bus().Publish(Gameplay::Camera::CenterCameraEvent{_loadedJob->WorldPosition(), CenterCameraDuration});
    } else if (!_loadedJob->IsStarted) {
        _loadedJob->IsStarted = true;  // the waiting workers take it from here
    }
}

void JobsDisplayItem::UpdateProgress() {
    if (!_loadedJob || !_progressImage) return;
    // The fill shrinks as the work goes on: 0.85 at progress 0, 0.5 halfway, 0.15 when done.
    _progressImage->SetFillAmount(Utils::Extensions::Remap(1 - _loadedJob->Progress, 0, 1, 0.15f, 0.85f));
}

void JobsDisplayItem::UpdatePosition() {
    if (!_loadedJob || !_rectTransform || !_renderingCamera) return;
    // The job's position is a ground point, so its y becomes the world's z.
    const Engine::Vector3 world(_loadedJob->Position.x, _loadedJob->Height + HeightAboveJob, _loadedJob->Position.y);
    const Engine::Vector3 v = _renderingCamera->WorldToViewportPoint(world);
    Engine::Vector2 anchor(v.x, v.y);
    const bool outside = v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
    if (_showOffscreen && outside) {
        const Engine::Vector2 clamped(Engine::Clamp01(v.x), Engine::Clamp01(v.y));
        const Engine::Vector2 d = anchor - clamped;
        // The offset past the edge gives the turn, measured from straight down: a job below the
        // view gives 0 degrees, one to the right 90, one above 180.
        _angle = std::atan2(d.x, -d.y) * 57.29578f;
        _isOffscreen = true;
        anchor = clamped;
    } else {
        // Also taken for a job outside the view when off-screen markers are off, so a tap can
        // still start it.
        _angle = 0;
        _isOffscreen = false;
    }
    GetTransform().SetLocalEulerAngles(Engine::Vector3(0, 0, _angle));
    // Viewport y runs up from the bottom, interface y down from the top.
    _rectTransform->AnchorMin = _rectTransform->AnchorMax = Engine::Vector2(anchor.x, 1 - anchor.y);
}

}  // namespace UI::Jobs
