#pragma once
#include "engine/path/Path.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Gameplay::View {

// A way for trucks into or out of the map; a reversed one is driven from its end to its start.
class VehiclePath : public Engine::Component {
public:
    VehiclePath() = default;
    VehiclePath(std::shared_ptr<const Engine::Path> path, bool isReverse)
        : Path(std::move(path)), IsReverse(isReverse) {}

    std::shared_ptr<const Engine::Path> Path;
    bool IsReverse = false;
};

}  // namespace Gameplay::View
