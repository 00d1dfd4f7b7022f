#pragma once
#include "engine/scene/Component.h"

namespace Data {
class MapSubLevel;
}

namespace Boot {

// Marks the root of a sub-level scene with the map entry it was built from.
class SubLevelScene : public Engine::Component {
public:
    explicit SubLevelScene(const Data::MapSubLevel* subLevel) : _subLevel(subLevel) {}
    const Data::MapSubLevel* SubLevel() const { return _subLevel; }

private:
    const Data::MapSubLevel* _subLevel;
};

}  // namespace Boot
