#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class PathFollower;
class SpringFollower;
}  // namespace Engine

namespace Gameplay::View {

class VehiclePath;
class VehicleView;

// The invisible point a truck is pulled towards: a cart on a path, and a joint that pulls the
// truck's body so that its attach point follows the cart.
class VehicleLeadingPoint : public Engine::Component {
public:
    // The joint: the pulled body and the anchor on it (in the body's own frame).
    struct Joint {
        Engine::Ref<Engine::SpringFollower> ConnectedBody;
        Engine::Vector3 ConnectedAnchor{0};
    };

    // `cart` is a path follower on this object, placing it on the path (DrivesTransform).
    explicit VehicleLeadingPoint(Engine::PathFollower* cart) : _cart(cart) { _usesUpdate = true; }

    // Drives `path` at the truck's current speed, held for the whole drive.
    void SetPath(VehiclePath* path, VehicleView& vehicleView);
    // 0 at the start of the drive, 1 at its end.
    float Progress() const;
    // Where the joint pulls the truck's body to.
    Engine::Vector3 BodyTarget() const;

    Engine::PathFollower* Cart() const { return _cart; }
    const VehiclePath* CurrentPath() const { return _path; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    Engine::PathFollower* _cart;
    Joint _joint;
    VehiclePath* _path = nullptr;
};

}  // namespace Gameplay::View
