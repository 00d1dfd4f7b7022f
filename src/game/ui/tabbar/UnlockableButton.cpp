/*
 * Greys or opens a button as the company level changes, swapping its label between its own text
 * and the unlock level. Without a company model, button and label stay as built.
 */
#include "game/ui/tabbar/UnlockableButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/utils/Constants.h"
#include "game/utils/LabelFormat.h"

namespace UI::TabBar {

void UnlockableButton::Start() {
    // Read before subscribing, because the handler overwrites the label and needs this text to put
    // it back.
    if (_text) _unlockedText = _text->Value;
    if (!_companyModel) return;
    _companyModel->Level
        .Subscribe([this](const int& level) {
            const bool unlocked = ::Utils::Constants::IsUnlocked(_unlockType, level);
            if (_button) _button->Interactable = unlocked;
            if (_text)
                _text->Value = unlocked ? _unlockedText
                                        : ::Utils::LabelFormat::Format("Level {0}", ::Utils::Constants::GetUnlockLevel(_unlockType));
        })
        .AddTo(Disposables());
}

}  // namespace UI::TabBar
