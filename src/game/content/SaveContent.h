#pragma once
#include "game/content/ContentReader.h"

#include <vector>

namespace Engine {
class AssetRegistry;
}
namespace Korvel::Variables::Persistance {
class VariablePersistor;
}

namespace Content {

// The save setup, content/save.json:
// {
//   "autosaveInterval": 30,
//   "persistors": [
//     { "name": "MainPersistor", "file": "timbercrew.save", "serializer": "FileSerializer",
//       "items": ["MusicOn", "LevelProgressService", ...] }   // asset names, in save order
//   ]
// }
// Every persistent asset of the registry must be listed by some persistor, and keys are
// unique within one persistor.
struct SaveSetup {
    std::vector<Korvel::Variables::Persistance::VariablePersistor*> Persistors;
    int AutosaveInterval = 30;
};

SaveSetup LoadSaveSetup(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
