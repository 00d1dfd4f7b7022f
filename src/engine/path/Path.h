#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A smooth curve through every waypoint (centripetal Catmull-Rom: no cusps or loops inside a
// segment, even with uneven spacing), parameterised by distance along it. The arc-length table
// is built once here, so the queries allocate nothing.
// An open path clamps distances to [0, Length]; a closed one (three or more distinct waypoints)
// runs from the last waypoint back to the first and wraps distances around.
// Consecutive repeated waypoints are dropped; with one waypoint the path is that point.
class Path {
public:
    Path() = default;
    explicit Path(std::vector<Vector3> waypoints, bool closed = false);

    float Length() const { return _length; }
    bool IsClosed() const { return _closed; }
    const std::vector<Vector3>& Waypoints() const { return _points; }
    bool Empty() const { return _points.empty(); }

    Vector3 PointAtDistance(float distance) const;
    // Unit direction of travel; (0, 0, 1) on a path of one point.
    Vector3 TangentAtDistance(float distance) const;
    // Both at once, finding the place on the path once (a follower's every frame).
    void PoseAtDistance(float distance, Vector3& point, Vector3& tangent) const;
    // Distance along the path of the point nearest to `point`.
    float ClosestDistance(const Vector3& point) const;
    // Distance taken into [0, Length]: clamped when open, wrapped when closed.
    float ClampDistance(float distance) const;

private:
    struct Segment {
        // p(u) = A + B u + C u^2 + D u^3, u in [0, 1]
        Vector3 A, B, C, D;
        Vector3 At(float u) const { return A + u * (B + u * (C + u * D)); }
        Vector3 Derivative(float u) const { return B + u * (2.0f * C + u * 3.0f * D); }
    };
    struct Sample {
        float Distance;
        uint32_t Segment;
        float U;
        Vector3 Point;
    };

    void BuildSegments();
    void BuildTable();
    // Segment and parameter at a distance already in [0, Length].
    void Locate(float distance, uint32_t& segment, float& u) const;
    Vector3 TangentAt(uint32_t segment, float u) const;

    std::vector<Vector3> _points;
    std::vector<Segment> _segments;
    std::vector<Sample> _table;
    float _length = 0;
    bool _closed = false;
};

}  // namespace Engine
