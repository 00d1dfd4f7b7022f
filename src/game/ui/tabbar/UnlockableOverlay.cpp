/*
 * Shows or hides an overlay as the company level changes and swaps its label to match. Without a
 * company model, overlay and label stay as built.
 */
#include "game/ui/tabbar/UnlockableOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/utils/Constants.h"
#include "game/utils/LabelFormat.h"

namespace UI::TabBar {

void UnlockableOverlay::Start() {
    // Kept before the handler first overwrites the label, so the unlocked state can restore it.
    if (_text) _unlockedText = _text->Value;
    if (!_companyModel) return;
    _companyModel->Level
        .Subscribe([this](const int& level) {
            const bool unlocked = ::Utils::Constants::IsUnlocked(_unlockType, level);
            if (_overlay) _overlay->SetActive(!unlocked);
            // With the default message and an unlock level of 5, the label reads "Level 5".
            if (_text)
                _text->Value = unlocked ? _unlockedText
                                        : ::Utils::LabelFormat::Format(_message, ::Utils::Constants::GetUnlockLevel(_unlockType));
        })
        .AddTo(Disposables());
}

}  // namespace UI::TabBar
