/*
 * Pulls a truck's body along a path. SetPath puts the cart where the drive begins and connects the
 * body; Update then derives the body's target from the cart's point, and OnDisable drops both body
 * and path. Progress counts in driving direction for either kind of path.
 */
#include "game/gameplay/view/VehicleLeadingPoint.h"

#include "engine/path/PathFollower.h"
#include "engine/physics/SpringFollower.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/view/VehiclePath.h"
#include "game/gameplay/view/VehicleView.h"

namespace Gameplay::View {

void VehicleLeadingPoint::SetPath(VehiclePath* path, VehicleView& vehicleView) {
    _path = path;
    if (_cart && path && path->Path) {
        // A reversed path starts at its full length with a negative speed, so the cart runs down
        // towards 0.
        if (path->IsReverse) {
            _cart->SetSpeed(-vehicleView.Speed());
            _cart->SetPath(path->Path, path->Path->Length());
        } else {
            _cart->SetSpeed(vehicleView.Speed());
            _cart->SetPath(path->Path, 0);
        }
    }
    _joint.ConnectedBody = vehicleView.Body();
    _joint.ConnectedAnchor = vehicleView.JointAttachPoint() ? vehicleView.JointAttachPoint()->LocalPosition()
                                                            : Engine::Vector3(0);
    // Set at once, so the body has no stale target until the next Update.
    if (auto* body = _joint.ConnectedBody.Get()) body->SetTarget(BodyTarget());
}

float VehicleLeadingPoint::Progress() const {
    if (!_cart || !_path) return 0;
    float p = _cart->Progress();
    // On a reversed path a cart at 0.25 has done 0.75 of its drive.
    return _path->IsReverse ? 1.0f - p : p;
}

Engine::Vector3 VehicleLeadingPoint::BodyTarget() const {
    Engine::Vector3 point = _cart && _cart->HasPath() ? _cart->Point() : GetTransform().Position();
    auto* body = _joint.ConnectedBody.Get();
    if (!body) return point;
    // The anchor is pulled onto the point, so the body's origin sits behind it.
    return point - body->GetTransform().Rotation() * _joint.ConnectedAnchor;
}

void VehicleLeadingPoint::Update() {
    if (auto* body = _joint.ConnectedBody.Get()) body->SetTarget(BodyTarget());
}

// Back in the pool: let go of the truck.
void VehicleLeadingPoint::OnDisable() {
    _joint.ConnectedBody.Reset();
    _path = nullptr;
}

}  // namespace Gameplay::View
