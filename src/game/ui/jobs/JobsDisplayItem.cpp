/*
 * Places a job's marker on the screen each frame and handles its taps. The job's world point is
 * projected to the viewport, pulled to the edge if off-screen markers are on, pushed clear of the
 * overlay's panels in pixels, and written back as a normalised anchor. That step also sets the
 * off-screen flag, which decides whether a tap moves the camera or starts the job. Markers are
 * pooled, so Load both binds a job and, given null, lets go of it.
 */
#include "game/ui/jobs/JobsDisplayItem.h"

#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/camera/CenterCameraEvent.h"
#include "game/utils/Extensions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace UI::Jobs {

JobsDisplayItem::JobsDisplayItem(Engine::UI::Button* button, Engine::UI::Image* progressImage,
                                 Engine::UI::RectTransform* rectTransform)
    : _button(button), _progressImage(progressImage), _rectTransform(rectTransform) {
    _usesUpdate = true;
}

void JobsDisplayItem::Load(Gameplay::Systems::Jobs::JobPtr job, Engine::Camera* targetCamera, bool showOffscreen) {
    // Drops the previous click subscription; without this a reused marker would handle one tap
    // several times.
    _disposable.Clear();
    _loadedJob = std::move(job);
    _renderingCamera = Engine::Ref<Engine::Camera>(targetCamera);
    _showOffscreen = showOffscreen;
    if (_button) {
        // A null job leaves the button disabled, and the two updates below return early for it.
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
    // Progress is refreshed only once the job has started, but position every frame, as the camera
    // can move under a waiting job.
    if (_loadedJob->IsStarted) UpdateProgress();
    UpdatePosition();
}

void JobsDisplayItem::OnClick() {
    if (!_loadedJob) return;
    if (_isOffscreen) {
        GetRuntime().Bus().Publish(Gameplay::Camera::CenterCameraEvent{_loadedJob->WorldPosition(), CenterCameraDuration});
    } else if (!_loadedJob->IsStarted) {
        _loadedJob->IsStarted = true;  // the waiting workers take it from here
    }
}

void JobsDisplayItem::UpdateProgress() {
    if (!_loadedJob || !_progressImage) return;
    // The fill shows what is left: 0.85 at progress 0, 0.5 halfway, 0.15 when done.
    _progressImage->SetFillAmount(Utils::Extensions::Remap(1 - _loadedJob->Progress, 0, 1, 0.15f, 0.85f));
}

// Example: on an 800 by 600 screen, a marker of half size 20 at (100, 30) lies under a panel from
// (0, 0) to (400, 60). Left and top would leave the screen, right costs 320 and down costs 50, so
// it moves to (100, 80).
Engine::Vector2 JobsDisplayItem::KeepClear(Engine::Vector2 centre, Engine::Vector2 half, Engine::Vector2 screen,
                                           const std::vector<Engine::UI::Rect>& panels) {
    // The max keeps hi from falling below lo when the marker is larger than the screen, which
    // std::clamp requires.
    const Engine::Vector2 lo = half, hi(std::max(half.x, screen.x - half.x), std::max(half.y, screen.y - half.y));
    auto onScreen = [&](const Engine::Vector2& p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; };
    auto under = [&](const Engine::Vector2& p, const Engine::UI::Rect& r) {
        // Strict comparisons: touching edges don't overlap. The sides tried below touch the panel
        // exactly and would otherwise still count as under it.
        return p.x + half.x > r.Min.x && p.x - half.x < r.Max.x && p.y + half.y > r.Min.y && p.y - half.y < r.Max.y;
    };
    auto clear = [&](const Engine::Vector2& p) {
        for (const Engine::UI::Rect& r : panels)
            if (under(p, r)) return false;
        return true;
    };
    centre = Engine::Vector2(std::clamp(centre.x, lo.x, hi.x), std::clamp(centre.y, lo.y, hi.y));
    // Out past the nearest side of each panel in the way, a side clear of every panel first;
    // a few passes settle markers pushed from one panel onto another.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const Engine::UI::Rect& r : panels) {
            if (!under(centre, r)) continue;
            const Engine::Vector2 sides[] = {{r.Min.x - half.x, centre.y},
                                             {r.Max.x + half.x, centre.y},
                                             {centre.x, r.Min.y - half.y},
                                             {centre.x, r.Max.y + half.y}};
            float best = FLT_MAX;
            bool bestClear = false;
            Engine::Vector2 to = centre;
            for (const Engine::Vector2& side : sides) {
                if (!onScreen(side)) continue;
                const float d = std::fabs(side.x - centre.x) + std::fabs(side.y - centre.y);
                const bool isClear = clear(side);
                // A side clear of all panels beats any that isn't, however far; distance decides
                // only between equals.
                if ((isClear && !bestClear) || (isClear == bestClear && d < best)) {
                    best = d;
                    bestClear = isClear;
                    to = side;
                }
            }
            // If no side fits on the screen, the marker stays put for this panel.
            if (best < FLT_MAX) {
                centre = to;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return centre;
}

void JobsDisplayItem::UpdatePosition() {
    if (!_loadedJob || !_rectTransform || !_renderingCamera) return;
    // The job's position is a ground point, so its y becomes the world z and the height comes from
    // Height.
    const Engine::Vector3 world(_loadedJob->Position.x, _loadedJob->Height + HeightAboveJob, _loadedJob->Position.y);
    const Engine::Vector3 v = _renderingCamera->WorldToViewportPoint(world);
    Engine::Vector2 anchor(v.x, v.y);
    const bool outside = v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
    if (_showOffscreen && outside) {
        const Engine::Vector2 clamped(Engine::Clamp01(v.x), Engine::Clamp01(v.y));
        const Engine::Vector2 d = anchor - clamped;
        // The offset from the edge to the job gives the turn: straight below the view is 0
        // degrees, straight right of it is 90.
        _angle = std::atan2(d.x, -d.y) * 57.29578f;
        _isOffscreen = true;
        anchor = clamped;
    } else {
        _angle = 0;
        _isOffscreen = false;
    }
    GetTransform().SetLocalEulerAngles(Engine::Vector3(0, 0, _angle));
    // Viewport y runs up from the bottom, interface y down from the top.
    Engine::Vector2 at(anchor.x, 1 - anchor.y);
    const Engine::Vector2 screen(float(_renderingCamera->PixelWidth()), float(_renderingCamera->PixelHeight()));
    // A job out of view with off-screen markers off skips this, as the clamp would drag its marker
    // back onto the screen. The size check also guards the divisions below.
    if ((!outside || _showOffscreen) && screen.x > 0 && screen.y > 0) {
        // Whole on the screen and beside the interface's panels: where it is drawn, a tap reaches it.
        static const std::vector<Engine::UI::Rect> none;
        const float scale = _overlay ? _overlay->Scale() : 1.0f;
        // Canvas units times the overlay's scale give pixels, the unit of the screen size and the
        // panels.
        const Engine::Vector2 half = Engine::UI::CanvasLayout::RectOf(GetGameObject()).Size() * (0.5f * scale);
        const Engine::Vector2 p =
            KeepClear(Engine::Vector2(at.x * screen.x, at.y * screen.y), half, screen, _overlay ? _overlay->PanelsAbove() : none);
        at = Engine::Vector2(p.x / screen.x, p.y / screen.y);
    }
    // Both anchors meet in one point, so the marker keeps the size set in Load and its pivot lands
    // there.
    _rectTransform->AnchorMin = _rectTransform->AnchorMax = at;
}

}  // namespace UI::Jobs
