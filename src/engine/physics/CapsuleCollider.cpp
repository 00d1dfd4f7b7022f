#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    Pose pose = WorldPose();
    int ax = int(Direction);
    Vector3 s = glm::abs(pose.Scale);
    radius = std::abs(Radius) * std::max(s[(ax + 1) % 3], s[(ax + 2) % 3]);
    float halfLength = std::max(std::abs(Height) * s[ax] * 0.5f - radius, 0.0f);
    Vector3 axis(0);
    axis[ax] = 1;
    Vector3 center = pose.ToWorld(Center);
    Vector3 dir = pose.Rotation * axis;
    a = center - dir * halfLength;
    b = center + dir * halfLength;
}

bool CapsuleCollider::Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    if (!(r > 0)) return false;
    Vector3 ab = b - a;
    float abab = glm::dot(ab, ab);
    if (MissesBounds(ray, (a + b) * 0.5f, 0.5f * std::sqrt(abab) + r, maxDistance)) return false;
    Vector3 ao = ray.Origin - a;
    // Inside (nearest point of the segment within the radius): no hit, as for every shape.
    float s = abab > 0 ? std::clamp(glm::dot(ao, ab) / abab, 0.0f, 1.0f) : 0.0f;
    Vector3 off = ray.Origin - (a + ab * s);
    if (glm::dot(off, off) <= r * r) return false;

    // The origin is outside, so the first entry into the union of the two end spheres and
    // the side of the cylinder between them is the capsule's surface.
    float best = INFINITY;
    Vector3 normal(0);
    for (const Vector3& c : {a, b}) {
        float t = SphereEntry(ray, c, r);
        if (t >= 0 && t < best) {
            best = t;
            normal = (ray.GetPoint(t) - c) / r;
        }
    }
    if (abab > 0) {
        float abd = glm::dot(ab, ray.Direction), abao = glm::dot(ab, ao);
        float qa = abab - abd * abd;
        float qb = abab * glm::dot(ao, ray.Direction) - abao * abd;
        float qc = abab * glm::dot(ao, ao) - abao * abao - r * r * abab;
        float h = qb * qb - qa * qc;
        if (qa > 1e-9f * abab && h >= 0) {
            float t = (-qb - std::sqrt(h)) / qa;
            float y = abao + t * abd;  // position along the axis, times |ab|
            if (t >= 0 && y > 0 && y < abab && t < best) {
                best = t;
                normal = (ray.GetPoint(t) - (a + ab * (y / abab))) / r;
            }
        }
    }
    if (!(best <= maxDistance)) return false;
    return Report(ray, best, normal, hit);
}

}  // namespace Engine
