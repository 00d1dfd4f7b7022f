#pragma once
#include "engine/core/Math.h"

namespace Engine {

// Something standing on the ground that agents walk around: a circle (tree, post) or a box
// (storage, truck bay), possibly turned about the vertical axis. Only x and z of Center count.
struct NavObstacle {
    enum class Shape { Circle, Box };

    Shape Kind = Shape::Circle;
    Vector3 Center{0.0f};
    float Radius = 0.5f;          // circles
    Vector2 HalfSize{0.5f};       // boxes: half width on x, half depth on z
    float YawDegrees = 0.0f;      // boxes: turn about +y

    static NavObstacle Circle(const Vector3& center, float radius) {
        NavObstacle o;
        o.Kind = Shape::Circle;
        o.Center = center;
        o.Radius = radius;
        return o;
    }
    static NavObstacle Box(const Vector3& center, const Vector2& halfSize, float yawDegrees = 0.0f) {
        NavObstacle o;
        o.Kind = Shape::Box;
        o.Center = center;
        o.HalfSize = halfSize;
        o.YawDegrees = yawDegrees;
        return o;
    }
};

}  // namespace Engine
