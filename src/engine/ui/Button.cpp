#include "engine/ui/Button.h"

namespace Engine::UI {

bool Button::Click() {
    if (!IsUsable()) return false;
    _click.OnNext(Rx::Unit{});
    return true;
}

bool Button::Press() {
    if (!IsUsable()) return false;
    _press.OnNext(Rx::Unit{});
    return true;
}

}  // namespace Engine::UI
