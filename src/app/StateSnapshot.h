#pragma once
#include "engine/core/Json.h"

namespace App {

class GameHost;

// The console's `state`: a JSON picture of the running game. Field names, once
// published, stay stable.
Engine::Json StateSnapshot(GameHost& host);

}  // namespace App
