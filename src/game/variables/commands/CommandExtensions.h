#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "game/variables/commands/Command.h"

namespace Variables::Source::Commands {

class CommandExtensions {
public:
    // Each click of the button executes the command. The caller owns the subscription.
    static Engine::Rx::Disposable BindToCommand(Engine::UI::Button& button, Command<>& command);
};

}  // namespace Variables::Source::Commands
