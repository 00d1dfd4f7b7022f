/*
 * Runs a command on button clicks; the subscription keeps the command's address, so the command
 * must outlive it.
 */
#include "game/variables/commands/CommandExtensions.h"

namespace Variables::Source::Commands {

Engine::Rx::Disposable CommandExtensions::BindToCommand(Engine::UI::Button& button, Command<>& command) {
    Command<>* target = &command;
    return button.OnClick().Subscribe([target](const Engine::Rx::Unit&) { target->Execute(); });
}

}  // namespace Variables::Source::Commands
