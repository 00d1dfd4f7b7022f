#pragma once
#include "engine/scene/DataAsset.h"
#include "game/data/MapLevel.h"
#include "game/data/MapSubLevel.h"

#include <vector>

namespace Data {

// The whole map: every level in map order. The game has one.
class MapLevelsList : public Engine::DataAsset {
public:
    std::vector<MapLevel*> Levels;
};

}  // namespace Data
