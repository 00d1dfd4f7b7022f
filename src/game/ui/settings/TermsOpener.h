#pragma once
#include "engine/scene/Component.h"

namespace Korvel::Variables {
class BoolVariable;
}

namespace UI::Windows::Settings {

// Opens the terms-of-use window a few frames into a game whose terms were never accepted.
class TermsOpener : public Engine::Component {
public:
    static constexpr int DelayFrames = 5;

    explicit TermsOpener(Korvel::Variables::BoolVariable* termsAccepted) : _termsAccepted(termsAccepted) {}

protected:
    void Start() override;

private:
    Korvel::Variables::BoolVariable* _termsAccepted;
};

}  // namespace UI::Windows::Settings
