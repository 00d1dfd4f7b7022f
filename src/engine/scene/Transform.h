#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class GameObject;

// Position, rotation and scale of an object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}

    GameObject& GetGameObject() const { return *_owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) { _localRotation = q; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) { _localScale = s; }
    // Angles are worked out from the quaternion, so they may read back as another triple for the
    // same rotation than the one set.
    Vector3 LocalEulerAngles() const { return EulerFromQuaternion(_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) { _localRotation = QuaternionFromEuler(e); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return EulerFromQuaternion(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(QuaternionFromEuler(e)); }
    // The order is free: each setter depends on the parent's pose, not on this transform's other
    // values.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    // The axis is turned by rotation alone, so scale does not change its length.
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    glm::mat4 LocalToWorld() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Turns the forward axis towards a world point, keeping the world up axis up.
    void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));

    Transform* Parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    // Place among the parent's children (0 for a root). Interface elements draw, and take
    // the pointer, in child order, so moving one last raises it above its siblings.
    int SiblingIndex() const;
    // Moves this transform to `index` among its siblings (clamped to them).
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(int(_parent ? _parent->_children.size() : 0)); }
    // Room for `count` children, so that hanging them on later allocates nothing.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    Transform* Root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Runtime;
    // Set once from a reference, so it is not null after construction.
    GameObject* _owner;
    // Null for a root, whose local pose is then its world pose.
    Transform* _parent = nullptr;
    // Plain pointers in the order of attachment; SetParent adds and removes entries but frees no
    // child.
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    // The identity rotation, with w first.
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
};

}  // namespace Engine
