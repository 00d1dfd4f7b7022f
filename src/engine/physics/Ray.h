#pragma once
#include "engine/core/Math.h"

namespace Engine {

// A half-line. The direction is kept at unit length (zero stays zero and hits nothing).
struct Ray {
    Vector3 Origin{0, 0, 0};
    Vector3 Direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : Origin(origin) {
        float len = glm::length(direction);
        Direction = len > 0 ? direction / len : Vector3(0);
    }

    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
    bool IsValid() const { return glm::dot(Direction, Direction) > 0.5f; }
};

}  // namespace Engine
