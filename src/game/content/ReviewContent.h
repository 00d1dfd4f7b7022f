#pragma once
#include "game/content/ContentReader.h"

namespace Engine {
class AssetRegistry;
}
namespace UI::Review {
class ReviewHelper;
}

namespace Content {

// The review prompt's settings, content/review.json:
// { "storeUrl": "https://..." }   // the game's page in the store: an http(s) address
// Creates the "ReviewHelper" asset, wired to the saved bool variable "PlayerRatedTheApp",
// which must be loaded before. Unknown members are errors; nothing is created on an error.
UI::Review::ReviewHelper& LoadReview(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
