/*
 * Runs a command without a value by sending a unit item through the inherited Execute.
 */
#include "game/variables/commands/Command.h"

namespace Variables::Source::Commands {

bool Command<void>::Execute() { return Execute(Engine::Rx::Unit{}); }

}  // namespace Variables::Source::Commands
