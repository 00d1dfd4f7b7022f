/*
 * Names the command that carries a Vector2; its behaviour is all inherited.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/variables/commands/Command.h"

namespace Variables::Source::Commands {

class Vector2Command : public Command<Engine::Vector2> {};

}  // namespace Variables::Source::Commands
