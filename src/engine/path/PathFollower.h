#pragma once
#include "engine/path/Path.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// Moves a position (in distance units) along a path by `Speed` per second of game time.
// A negative speed runs backwards. On an open path the position stops at either end; on a
// closed one it goes round. With DrivesTransform the object is placed on the path, facing
// along the direction of travel.
class PathFollower : public Component {
public:
    PathFollower() { _usesUpdate = true; }

    // Shared so that many followers (trucks on one entry path) use one table.
    void SetPath(std::shared_ptr<const Path> path, float distance = 0);
    bool HasPath() const { return _path && !_path->Empty(); }

    float Distance() const { return _distance; }
    void SetDistance(float distance);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Distance over length, 0 on an empty path.
    float Progress() const;

    bool AtStart() const;
    bool AtEnd() const;

    Vector3 Point() const;
    // Unit tangent along the path (not flipped when running backwards).
    Vector3 Tangent() const;

    bool DrivesTransform = false;

    // Moves by `delta` distance units, as one Update does with speed * deltaTime.
    void Advance(float delta);

protected:
    void Update() override;

private:
    void Place();

    std::shared_ptr<const Path> _path;
    float _distance = 0;
    float _speed = 0;
};

}  // namespace Engine
