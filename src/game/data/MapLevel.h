#pragma once
#include "engine/scene/DataAsset.h"

#include <string>
#include <vector>

namespace Data {

class MapSubLevel;

// One chapter of the map: an ordered run of sub-levels.
class MapLevel : public Engine::DataAsset {
public:
    std::string Id;
    std::string Name;
    std::string FlagSprite;  // sprite id of the flag shown on the map
    std::vector<MapSubLevel*> SubLevels;
    int Index = 0;                // position in the map's levels, from 0
    MapLevel* NextLevel = nullptr;  // empty for the last level
};

}  // namespace Data
