/*
 * Casts a ray against a turned and scaled box by taking the ray into the box's own axes and
 * clipping it there.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <utility>

namespace Engine {

bool BoxCollider::Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Pose pose = WorldPose();
    Vector3 center = pose.ToWorld(Center);
    Vector3 half = glm::abs(Size * pose.Scale) * 0.5f;
    if (MissesBounds(ray, center, glm::length(half), maxDistance)) return false;
    // Slabs in the box's own axes.
    Quaternion inv = glm::conjugate(pose.Rotation);
    Vector3 o = inv * (ray.Origin - center);
    Vector3 d = inv * ray.Direction;
    float tNear = -INFINITY, tFar = INFINITY;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: the ray misses if it starts outside, else the slab sets no limit.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The last slab entered holds the face that is hit: entries at 2, 5 and 3 give tNear 5 on
        // axis 1.
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tNear < 0 || tNear > maxDistance) return false;  // inside, behind or too far
    Vector3 local(0);
    local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return Report(ray, tNear, pose.Rotation * local, hit);
}

}  // namespace Engine
