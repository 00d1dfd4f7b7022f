#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Text;
}

namespace UI::Windows::Settings {

// Opens the terms of use or the privacy policy when the player clicks its link in the
// label (link ids "terms" and "privacy").
class TermsAndPrivacyHyperlinkText : public Engine::Component {
public:
    static constexpr const char* TermsLinkId = "terms";
    static constexpr const char* PrivacyLinkId = "privacy";

    explicit TermsAndPrivacyHyperlinkText(Engine::UI::Text* topTextWithHyperlink) : _topTextWithHyperlink(topTextWithHyperlink) {}

    // A click at a screen point: the link drawn there, if any, opens its address.
    void OnPointerClick(const Engine::Vector2& screenPoint);

protected:
    // Clicks reach it through a button on the label's object.
    void Start() override;

private:
    Engine::UI::Text* _topTextWithHyperlink;
};

}  // namespace UI::Windows::Settings
