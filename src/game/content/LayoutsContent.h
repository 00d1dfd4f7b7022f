#pragma once
#include "game/content/ContentReader.h"

#include <filesystem>
#include <map>
#include <string>

namespace Engine {
class AssetRegistry;
}
namespace Data {
class MapLevelsList;
class SubLevelLayout;
}  // namespace Data

namespace Content {

// content/trees.json: {"kinds": [{"id": "pine", "name": "Pine", "startHealth": 5, "trunkHealth": 3,
//                                 "logValue": 1, "height": 6.0, "needsStart": false,
//                                 "look": {"shape": "pine", "bark": "#6B4A2F", "wood": "#DCC08E",
//                                          "trunkRadius": 0.2, "logRadius": 0.17}}, ...]}
//   assets "TreeKind_<id>"; needsStart (default false): felling waits for a colleague or a tap;
//   look: one of the shapes the game draws (pine, birch, oak, cedar) in the kind's bark and cut
//   wood colours and radii (metres), so a new kind needs no code
void LoadTreeKinds(const ContentNode& root, Engine::AssetRegistry& assets);

// content/layouts/<sub-level id>.json, one per sub-level of the map:
// { "id": "c1-s1",
//   "ground": {"min": [x, z], "max": [x, z]}, "bounds": {"min": [x, z], "max": [x, z]},
//   "spawnPoint": [x, z],
//   "trees": [{"id": 1, "kind": "pine", "position": [x, z], "rotation": degrees}],
//   "storages": [{"id": 1, "position": [x, z], "rotation": degrees, "handOver": [[x, z]], "pileStages": [0, 2, 4]}],
//   "loadingPlaces": [{"id": 1, "storage": 1, "position": [x, z], "entryPath": [[x, z], ...],
//                      "exitPath": [[x, z], ...]}],
//   "animalWaypoints": [[x, z], ...], "obstacles": [{"position": [x, z], "size": [w, d]}] }
// Ids are unique within their list; everything placed stands on the ground rectangle. Assets "Layout_<id>".
Data::SubLevelLayout& LoadLayout(const ContentNode& root, const std::string& expectedId, Engine::AssetRegistry& assets);

// Loads the layout of every sub-level of the map from the folder.
std::map<std::string, Data::SubLevelLayout*> LoadLayouts(const std::filesystem::path& folder,
                                                          const Data::MapLevelsList& map, Engine::AssetRegistry& assets);

}  // namespace Content
