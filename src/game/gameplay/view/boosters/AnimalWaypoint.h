#pragma once
#include "engine/scene/Component.h"

namespace Gameplay::View::Boosters {

// One point of the animals' run through a sub-level; the points form a closed chain.
class AnimalWaypoint : public Engine::Component {
public:
    AnimalWaypoint* Next = nullptr;
};

}  // namespace Gameplay::View::Boosters
