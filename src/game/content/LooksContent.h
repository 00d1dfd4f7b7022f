#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace Data {
class LumberjackVisualsList;
}

namespace Content {

// Looks other parts of the game ask for by id; looks.json must hold them.
struct FixedLooks {
    static constexpr int Starter = 0;      // the first worker of a new game
    static constexpr int Exclusive = -11;  // the exclusive (premium) worker
    static constexpr int Booster = -21;    // the booster worker, asset "LookNinja" in the shipped file
};

// Worker names and looks, content/looks.json:
// {
//   "maleNames": [ "Arlo", ... ],      // at least one each; unique within a list
//   "femaleNames": [ "Ada", ... ],
//   "looks": [
//     { "id": 1, "name": "LookCommon01", "rarity": "Common", "male": true,
//       "body": "#E8B98F", "shirt": "#B03A2E", "hat": "#F4D03F",
//       "scale": 1,                               // optional, above 0 to 10, 1 if absent
//       "faceIcon": "face_c01", "template": "LumberjackCharacter",   // optional ids,
//       "mesh": "lumberjack_m", "material": "lumberjack_mat",        // empty if absent
//       "special": false }                        // optional: never drawn, found by id only
//   ]
// }
// Names are 1 to 24 characters without '<', '>' or control characters (they are shown in
// rich text). Rarity is Common, Uncommon, Rare, Epic or Legendary; Legendary looks must be
// special. Look ids are unique, and the ids of FixedLooks must be present. Names of looks are
// ids (letters, digits, '-', '_') naming no other data asset; colours are "#RRGGBB" or
// "#RRGGBBAA". Each of Common to Epic needs at least one look that is not special. Unknown
// members are errors. Every look becomes a data asset under its name, the list one named
// "LumberjackVisualsList", in file order; nothing is created unless all is valid, and the
// assets are left disabled (enabling the list builds its lookup).
Data::LumberjackVisualsList& LoadLooks(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
