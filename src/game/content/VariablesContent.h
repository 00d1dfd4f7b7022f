#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}

namespace Content {

// The game's variables, content/variables.json:
// {
//   "variables": [
//     { "name": "MusicOn", "type": "bool", "key": "music_on", "default": true,
//       "remote": false, "remoteId": "", "description": "..." }
//   ]
// }
// "type" is bool, int, float or string and "default" a JSON value of that type; "remote",
// "remoteId" and "description" may be left out (false, "", ""), but a remote variable needs
// a remoteId. Names and keys are ids (letters, digits, '-', '_') and unique.
// Creates one asset per entry and leaves them disabled: the caller enables all assets.
void LoadVariables(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
