#pragma once
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine::UI {
class Button;
class RectTransform;
}  // namespace Engine::UI

namespace UI::Map {

// A horizontal strip of equal pages behind a viewport, turned with a previous and a next
// button. The strip moves by whole viewport widths: its anchors shift by the page shown, so
// a page always fills the viewport whatever the screen's size.
class MapScrollRect : public Engine::Component {
public:
    static constexpr double PageMoveSeconds = 0.3;

    MapScrollRect(Engine::UI::RectTransform* content, Engine::UI::Button* nextButton, Engine::UI::Button* prevButton)
        : _content(content), _nextButton(nextButton), _prevButton(prevButton) {}

    int NumberOfPages() const { return _numberOfPages; }
    int CurrentPage() const { return _currentPage; }
    // Replays the last page selected to each new subscriber.
    Engine::Rx::Observable<int> OnPageSelected() const { return _onPageSelected.AsObservable(); }

    void SetPageSelected(int pageIndex);
    void Next();
    void Prev();
    void ReloadButtons();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetStripPosition(float pages);

    Engine::UI::RectTransform* _content;
    Engine::UI::Button* _nextButton;
    Engine::UI::Button* _prevButton;
    int _numberOfPages = 0;
    int _currentPage = 0;
    float _stripPosition = 0;  // in pages, 0 at the first
    Engine::Tween _lastTween;
    Engine::Rx::ReplaySubject<int> _onPageSelected;
};

}  // namespace UI::Map
