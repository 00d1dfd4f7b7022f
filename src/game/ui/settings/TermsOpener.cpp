/*
 * Waits DelayFrames frames after Start, then opens the terms window unless acceptance is already
 * saved.
 */
#include "game/ui/settings/TermsOpener.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/reactive/Observable.h"
#include "game/ui/settings/TermsOfUseWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/variables/BoolVariable.h"

namespace UI::Windows::Settings {

void TermsOpener::Start() {
    Disposables().Add(Engine::Rx::TimerFrame(GetRuntime().GetScheduler(), DelayFrames).Subscribe([this](const long&) {
        // Read when the timer fires, not in Start, so a flag set in between counts. A null flag is
        // treated as not accepted.
        if (_termsAccepted && _termsAccepted->CurrentValue()) return;
        if (WindowManager* manager = WindowManager::Instance(GetRuntime())) manager->OpenWindow<TermsOfUseWindow>();
    }));
}

}  // namespace UI::Windows::Settings
