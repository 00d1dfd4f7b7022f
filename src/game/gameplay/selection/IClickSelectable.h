#pragma once

namespace Gameplay::Selection {

// A level object that reacts to the player's tap (through its collider's object).
class IClickSelectable {
public:
    virtual ~IClickSelectable() = default;
    virtual void OnSelected() = 0;
};

}  // namespace Gameplay::Selection
