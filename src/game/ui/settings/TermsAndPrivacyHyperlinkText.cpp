/*
 * Turns a click on a label into opening the terms or privacy address. Start listens to a button on
 * the same object, and the press position is matched against the links drawn in the text.
 */
#include "game/ui/settings/TermsAndPrivacyHyperlinkText.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/utils/Constants.h"

#include <string>

namespace UI::Windows::Settings {

void TermsAndPrivacyHyperlinkText::Start() {
    Engine::UI::Button* button = GetGameObject().GetComponent<Engine::UI::Button>();
    // The label's object may come without a button, and one is added then, because clicks arrive
    // through it.
    if (!button) button = &GetGameObject().AddComponent<Engine::UI::Button>();
    Disposables().Add(button->OnClick().Subscribe([this, button](const Engine::Rx::Unit&) {
        // A click without a press position cannot be matched to a link and is ignored.
        if (button->PressPosition()) OnPointerClick(*button->PressPosition());
    }));
}

void TermsAndPrivacyHyperlinkText::OnPointerClick(const Engine::Vector2& screenPoint) {
    if (!_topTextWithHyperlink) return;
    const std::string_view link = _topTextWithHyperlink->FindLinkAt(screenPoint);
    const std::string* url = nullptr;
    if (link == TermsLinkId)
        url = &::Utils::Constants::TermsUrl(GetRuntime());
    else if (link == PrivacyLinkId)
        url = &::Utils::Constants::PrivacyUrl(GetRuntime());
    // Reached with null when the click hit no link or one with another id.
    if (!url) return;
    // Only http and https addresses leave the game, and never through a shell.
    std::string why;
    if (!Engine::OpenUrl(GetRuntime(), *url, &why)) Engine::Log::Error("Could not open \"{}\": {}", *url, why);
}

}  // namespace UI::Windows::Settings
