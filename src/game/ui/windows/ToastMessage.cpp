#include "game/ui/windows/ToastMessage.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/Text.h"

namespace UI::Windows {

void ToastMessage::Init(const std::string& text, float duration) {
    if (_text) _text->Value = text;
    Subscriptions().Clear();  // cancels the close timer of an earlier Init
    Subscriptions().Add(Engine::Rx::Timer(GetRuntime().GetScheduler(), duration).Subscribe([this](const long&) { Close(); }));
}

}  // namespace UI::Windows
