/*
 * Holds a tab's enabled and selected state and copies each to whichever interface parts are set.
 * The two states are independent, so a locked tab can still be lit. Both flags are stored before
 * the parts are touched, so they can be read back even when no part is set.
 */
#include "game/ui/tabbar/TabBarButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Text.h"

namespace UI::TabBar {

Engine::Rx::Observable<Engine::Rx::Unit> TabBarButton::OnClickAsObservable() const {
    // A missing button gives a default-built observable instead of a null dereference.
    return _s.Button ? _s.Button->OnClick() : Engine::Rx::Observable<Engine::Rx::Unit>();
}

void TabBarButton::SetEnabled(bool isEnabled, const std::string& unlockText) {
    _isEnabled = isEnabled;
    if (_s.IconImage) _s.IconImage->SetActive(isEnabled);
    if (_s.TitleText) _s.TitleText->GetGameObject().SetActive(isEnabled);
    if (_s.LockedImage) _s.LockedImage->SetActive(!isEnabled);
    if (_s.UnlockText) {
        _s.UnlockText->GetGameObject().SetActive(!isEnabled);
        // Written in both states, but shown only while the tab is locked.
        _s.UnlockText->Value = unlockText;
    }
    if (_s.Button) _s.Button->Interactable = isEnabled;
}

void TabBarButton::SetSelected(bool selected) {
    _isSelected = selected;
    if (!_s.BackgroundGradient) return;
    // The gradient's first colour sits at the bottom of the tab.
    _s.BackgroundGradient->StartColor = selected ? _s.SelectedColorBottom : _s.UnselectedColorBottom;
    _s.BackgroundGradient->EndColor = selected ? _s.SelectedColorTop : _s.UnselectedColorTop;
}

std::string TabBarButton::UnlockTextValue() const { return _s.UnlockText ? _s.UnlockText->Value : std::string(); }

}  // namespace UI::TabBar
