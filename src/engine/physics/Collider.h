#pragma once
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

#include <cstddef>

namespace Engine {

class PhysicsWorld;

// A shape for ray casts, placed by its object's transform and on its object's layer. While
// enabled it is known to the physics world that was current when it was enabled.
// A ray that starts inside a collider does not hit it.
class Collider : public Component {
public:
    ~Collider() override;

    int Layer() const;
    // This collider alone, whatever its layer; `hit` is written only on a hit.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    PhysicsWorld* World() const { return _world; }

    // The object's world pose with the scale taken per axis (no shear), walked up the parents.
    struct Pose {
        Vector3 Position{0, 0, 0};
        Quaternion Rotation{1, 0, 0, 0};
        Vector3 Scale{1, 1, 1};
        Vector3 ToWorld(const Vector3& local) const { return Position + Rotation * (Scale * local); }
    };
    Pose WorldPose() const;

protected:
    Collider() = default;

    // Shape test in world space; hits nearer than maxDistance only.
    virtual bool Cast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Entry distance of a ray into a sphere, or a negative value for a miss, a sphere behind
    // or an origin inside. Cheap enough to serve as the bounding reject of every shape.
    static float SphereEntry(const Ray& ray, const Vector3& center, float radius);
    // True when the ray surely misses a shape inside this sphere within maxDistance.
    static bool MissesBounds(const Ray& ray, const Vector3& center, float radius, float maxDistance);
    bool Report(const Ray& ray, float distance, const Vector3& normal, RaycastHit& hit) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    size_t _worldIndex = 0;
};

}  // namespace Engine
