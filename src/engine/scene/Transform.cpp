/*
 * Places an object through a chain of parents, storing local values and working out world values
 * on demand. Reads such as LocalToWorld and Rotation climb the parent pointers, and a world setter
 * takes the parent's share out again before storing. No result is cached, so a moved parent shows
 * in its children at the next read. The tree is held twice, as a parent pointer and as the
 * parent's child list, and SetParent changes both together.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

glm::mat4 Transform::LocalToWorld() const {
    // Read right to left: a point is scaled, then rotated, then moved. With scale 2, no rotation
    // and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1), _localScale);
    return _parent ? _parent->LocalToWorld() * local : local;
}

Vector3 Transform::Position() const {
    return _parent ? Vector3(_parent->LocalToWorld() * Vector4(_localPosition, 1)) : _localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? Vector3(glm::inverse(_parent->LocalToWorld()) * Vector4(p, 1)) : p;
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quaternion& q) {
    _localRotation = _parent ? glm::inverse(_parent->Rotation()) * q : q;
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(LocalToWorld() * Vector4(local, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(LocalToWorld()) * Vector4(world, 1));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 dir = target - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // A direction almost parallel to `up` leaves no sideways axis to build from, so +Z stands in,
    // for example when looking straight up.
    Vector3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? Vector3(0, 0, 1) : up;
    // quatLookAtLH: forward is +Z, as the rest of the engine uses.
    SetRotation(glm::quatLookAtLH(dir, u));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from below this transform would close a loop, and the climb to the root would not
    // end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read under the old parent; after the switch the same calls would give the new pose.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    _owner->RefreshActiveInTree();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const int last = int(siblings.size()) - 1;
    const int from = SiblingIndex();
    // SetAsLastSibling passes the child count, one past the end, and relies on this clamp.
    const int to = std::clamp(index, 0, last);
    if (from == to || from > last) return;
    // A rotation keeps the others in their order and allocates nothing.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

}  // namespace Engine
