/*
 * Moves an object along a chain of waypoints in the horizontal plane, keeping its own height. Each
 * update spends a travel budget of speed times game time, and what is left after reaching one
 * waypoint goes to the next.
 */
#include "game/gameplay/view/boosters/AnimalAiControl.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/view/boosters/AnimalWaypoint.h"

#include <glm/geometric.hpp>

namespace Gameplay::View::Boosters {

void AnimalAiControl::SetTarget(Engine::Transform* waypoint) { _target = waypoint; }

void AnimalAiControl::Update() {
    if (!_target) return;
    float step = _speed * float(GetRuntime().GetTime().DeltaTime);
    Engine::Transform& self = GetTransform();
    // A few hops per frame at most, so a waypoint chain of zero-length links cannot stall a frame.
    for (int hop = 0; hop < 4 && _target; ++hop) {
        Engine::Vector3 to = _target->Position() - self.Position();
        to.y = 0;
        float distance = glm::length(to);
        // Beyond both limits the animal only moves part of the way. Otherwise it snaps to the
        // waypoint: with a step of 0.5 and 0.3 to go, 0.2 carries over to the next link.
        if (distance > ReachDistance && distance > step) {
            Engine::Vector3 dir = to / distance;
            self.SetPosition(self.Position() + dir * step);
            self.LookAt(self.Position() + dir);
            return;
        }
        self.SetPosition(Engine::Vector3(_target->Position().x, self.Position().y, _target->Position().z));
        step -= distance;
        auto* point = _target->GetGameObject().GetComponent<AnimalWaypoint>();
        _target = point && point->Next ? &point->Next->GetTransform() : nullptr;
        if (step <= 0) return;
    }
}

}  // namespace Gameplay::View::Boosters
