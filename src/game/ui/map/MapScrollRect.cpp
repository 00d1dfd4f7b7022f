/*
 * Turns a strip of pages by sliding its anchors. Awake counts the pages, which the button states
 * and the strip's width depend on. Next and Prev go through SetPageSelected, which records the
 * page, announces it, starts the slide and updates the buttons.
 */
#include "game/ui/map/MapScrollRect.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace UI::Map {

void MapScrollRect::Awake() {
    // The strip is as many viewports wide as it has pages.
    _numberOfPages = _content ? int(_content->GetTransform().Children().size()) : 0;
}

void MapScrollRect::Start() {
    if (_prevButton) Disposables().Add(_prevButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { Prev(); }));
    if (_nextButton) Disposables().Add(_nextButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { Next(); }));
    ReloadButtons();
}

void MapScrollRect::OnDestroy() {
    if (_lastTween.IsActive()) _lastTween.Kill();
}

// Shifts both anchors together, which keeps the width at one viewport per page. With 4 pages,
// position 1 puts them at -1 and 3, so the second page covers 0 to 1, the viewport.
void MapScrollRect::SetStripPosition(float pages) {
    _stripPosition = pages;
    if (!_content) return;
    float n = float(_numberOfPages > 0 ? _numberOfPages : 1);
    _content->AnchorMin.x = -pages;
    _content->AnchorMax.x = n - pages;
}

void MapScrollRect::SetPageSelected(int pageIndex) {
    // The page counts as current, and subscribers hear of it, before the slide has finished.
    _currentPage = pageIndex;
    _onPageSelected.OnNext(pageIndex);
    if (auto* tweens = &GetRuntime().Tweens()) {
        _lastTween = tweens->DoValue<float>([this] { return _stripPosition; }, [this](float v) { SetStripPosition(v); },
                                            float(pageIndex), PageMoveSeconds)
                         .SetLink(*this);
    } else {
        SetStripPosition(float(pageIndex));
    }
    ReloadButtons();
}

void MapScrollRect::Next() {
    // Stops a slide still under way, so two don't pull at the strip; the new one starts from
    // wherever it stopped.
    if (_lastTween.IsActive()) _lastTween.Kill();
    SetPageSelected(_currentPage + 1);
}

void MapScrollRect::Prev() {
    if (_lastTween.IsActive()) _lastTween.Kill();
    SetPageSelected(_currentPage - 1);
}

void MapScrollRect::ReloadButtons() {
    // With 4 pages, next shows on indexes 0 to 2 and previous on 1 to 3. An empty strip shows
    // neither.
    if (_nextButton) _nextButton->GetGameObject().SetActive(_currentPage < _numberOfPages - 1);
    if (_prevButton) _prevButton->GetGameObject().SetActive(_currentPage > 0);
}

}  // namespace UI::Map
