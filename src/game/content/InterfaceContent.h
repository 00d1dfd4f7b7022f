#pragma once
#include "game/content/ContentReader.h"

#include <string>

namespace Engine {
class AssetRegistry;
}
namespace Data {
class UnlockStrings;
}

namespace Content {

// The interface's texts and settings, content/interface.json:
// { "termsUrl": "https://...", "privacyUrl": "https://...",   // the legal links (http or https)
//   "unlocks": { "2": "Worker list unlocked!\\n...", ... },    // company level -> what it opens
//   "credits": "..." }
// Creates the "UnlockStrings" asset and the switch styles "ButtonStyleGreen" and
// "ButtonStyleRed", sets the legal addresses and answers the credits text.
struct InterfaceTexts {
    Data::UnlockStrings* Unlocks = nullptr;
    std::string Credits;
};
InterfaceTexts LoadInterface(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
