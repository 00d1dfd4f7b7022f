/*
 * Names the command that carries an int; its behaviour is all inherited.
 */
#pragma once
#include "game/variables/commands/Command.h"

namespace Variables::Source::Commands {

class IntCommand : public Command<int> {};

}  // namespace Variables::Source::Commands
