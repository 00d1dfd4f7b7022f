/*
 * Turns waypoints into a smooth curve that passes through them and can be addressed by distance
 * travelled. The constructor cleans the points, fits one cubic per span, then samples the cubics
 * into a table of running length, and each stage needs the one before. Distance queries bring the
 * input into range, find the segment and parameter through the table, and evaluate the cubic
 * there. The reverse query, from a point to a distance, works on the table's chords alone.
 */
#include "engine/path/Path.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Waypoints this close count as one. Dropping such neighbours keeps the knot steps that
// BuildSegments divides by above zero.
constexpr float SameEpsilon = 1e-5f;
constexpr float SampleSpacing = 0.1f;  // world units between table entries
constexpr int MinSamples = 16, MaxSamples = 256;

// Knot spacing of the centripetal form: the square root of the chord length.
float KnotStep(const Vector3& a, const Vector3& b) { return std::sqrt(glm::length(b - a)); }
}  // namespace

Path::Path(std::vector<Vector3> waypoints, bool closed) {
    _points.reserve(waypoints.size());
    for (const Vector3& p : waypoints)
        if (_points.empty() || glm::length(p - _points.back()) > SameEpsilon) _points.push_back(p);
    // A closed path joins its last point to its first by itself, so a repeated start is dropped:
    // A, B, C, A becomes A, B, C with three segments. With fewer than three points left the path
    // is treated as open.
    if (closed && _points.size() > 1 && glm::length(_points.front() - _points.back()) <= SameEpsilon)
        _points.pop_back();
    _closed = closed && _points.size() >= 3;
    BuildSegments();
    BuildTable();
}

void Path::BuildSegments() {
    const size_t n = _points.size();
    if (n < 2) return;
    const size_t count = _closed ? n : n - 1;
    _segments.reserve(count);
    auto at = [&](long i) -> Vector3 {
        // Adding n before the second remainder wraps negative indices too: with n = 4, index -1
        // gives 3.
        if (_closed) return _points[size_t((i % long(n) + long(n)) % long(n))];
        // Open ends continue the end chord, so the curve leaves and arrives straight.
        if (i < 0) return 2.0f * _points[0] - _points[1];
        if (i >= long(n)) return 2.0f * _points[n - 1] - _points[n - 2];
        return _points[size_t(i)];
    };
    for (size_t s = 0; s < count; ++s) {
        // The curve runs from p1 to p2; p0 and p3 only shape the tangents at its ends.
        Vector3 p0 = at(long(s) - 1), p1 = at(long(s)), p2 = at(long(s) + 1), p3 = at(long(s) + 2);
        float t1 = KnotStep(p0, p1);
        float t2 = t1 + KnotStep(p1, p2);
        float t3 = t2 + KnotStep(p2, p3);
        float span = t2 - t1;
        // The non-uniform Catmull-Rom written as a Hermite segment on u in [0, 1].
        Vector3 m1 = span * ((p1 - p0) / t1 - (p2 - p0) / t2 + (p2 - p1) / span);
        // The tangents are scaled by span because u covers the whole knot interval in one unit.
        // For points at x = 0, 1, 2, 3 both come out as 1, C and D below become 0, and the segment
        // is a straight line at even speed.
        Vector3 m2 = span * ((p2 - p1) / span - (p3 - p1) / (t3 - t1) + (p3 - p2) / (t3 - t2));
        Segment seg;
        seg.A = p1;
        seg.B = m1;
        seg.C = -3.0f * p1 - 2.0f * m1 + 3.0f * p2 - m2;
        seg.D = 2.0f * p1 + m1 - 2.0f * p2 + m2;
        _segments.push_back(seg);
    }
}

void Path::BuildTable() {
    _length = 0;
    if (_segments.empty()) return;
    // Only the first segment gets an entry at u = 0. Later ones start from the previous segment's
    // last entry, which is the same point, and Locate relies on this.
    _table.push_back({0.0f, 0, 0.0f, _segments[0].A});
    // Summed in double so that many short chords do not build up rounding error.
    double total = 0;
    for (uint32_t s = 0; s < _segments.size(); ++s) {
        const Segment& seg = _segments[s];
        // Rough length from a coarse polyline picks the sample count.
        float rough = 0;
        for (int j = 1; j <= 8; ++j) rough += glm::length(seg.At(j / 8.0f) - seg.At((j - 1) / 8.0f));
        // A rough length of 4.05 gives 41 samples, 0.5 is raised to 16 and 40 is cut to 256.
        int samples = std::clamp(int(std::ceil(rough / SampleSpacing)), MinSamples, MaxSamples);
        Vector3 prev = seg.A;
        for (int j = 1; j <= samples; ++j) {
            float u = float(j) / float(samples);
            Vector3 p = seg.At(u);
            total += glm::length(p - prev);
            prev = p;
            _table.push_back({float(total), s, u, p});
        }
    }
    _length = float(total);
}

float Path::ClampDistance(float distance) const {
    if (!(_length > 0)) return 0;
    if (_closed) {
        // With a length of 10, 23 becomes 3, -3 becomes 7 and 10 itself wraps to 0.
        float d = std::fmod(distance, _length);
        return d < 0 ? d + _length : d;
    }
    return std::clamp(distance, 0.0f, _length);
}

void Path::Locate(float distance, uint32_t& segment, float& u) const {
    // Finds the first entry strictly beyond the distance, so the one before it is at or below. A
    // distance equal to the full length has no such entry and takes the end of the last segment.
    auto it = std::upper_bound(_table.begin(), _table.end(), distance,
                               [](float d, const Sample& s) { return d < s.Distance; });
    if (it == _table.end()) {
        segment = _table.back().Segment;
        u = _table.back().U;
        return;
    }
    if (it == _table.begin()) ++it;
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    // The entry before a segment's first sample is the previous segment's end: u = 0 here.
    float u0 = lo.Segment == hi.Segment ? lo.U : 0.0f;
    float span = hi.Distance - lo.Distance;
    // Between entries at 1.0 and 1.1, a distance of 1.025 gives f = 0.25, so u goes a quarter of
    // the way from u0 to hi.U.
    float f = span > 0 ? (distance - lo.Distance) / span : 0.0f;
    segment = hi.Segment;
    u = u0 + (hi.U - u0) * std::clamp(f, 0.0f, 1.0f);
    // One Newton step on the chord from `lo` (the chord is the arc at this spacing): the
    // parameter's speed varies inside an interval, distance must not.
    const Segment& seg = _segments[segment];
    float speed = glm::length(seg.Derivative(u));
    if (speed > 1e-6f) {
        // The remaining distance divided by the speed is the change in u: 0.002 short at speed 4
        // moves u by 0.0005. The clamp keeps the result inside the bracketing interval.
        float error = distance - lo.Distance - glm::length(seg.At(u) - lo.Point);
        u = std::clamp(u + error / speed, u0, hi.U);
    }
}

Vector3 Path::PointAtDistance(float distance) const {
    if (_segments.empty()) return _points.empty() ? Vector3(0) : _points[0];
    uint32_t s;
    float u;
    Locate(ClampDistance(distance), s, u);
    return _segments[s].At(u);
}

Vector3 Path::TangentAtDistance(float distance) const {
    if (_segments.empty()) return Vector3(0, 0, 1);
    uint32_t s;
    float u;
    Locate(ClampDistance(distance), s, u);
    return TangentAt(s, u);
}

void Path::PoseAtDistance(float distance, Vector3& point, Vector3& tangent) const {
    if (_segments.empty()) {
        point = PointAtDistance(distance);
        tangent = Vector3(0, 0, 1);
        return;
    }
    // One lookup serves both results, so point and tangent belong to the same spot on the curve.
    uint32_t s;
    float u;
    Locate(ClampDistance(distance), s, u);
    point = _segments[s].At(u);
    tangent = TangentAt(s, u);
}

Vector3 Path::TangentAt(uint32_t s, float u) const {
    Vector3 d = _segments[s].Derivative(u);
    float len = glm::length(d);
    if (len > 1e-6f) return d / len;
    // A stationary point of the parameter (rare): use the chord across it.
    Vector3 chord = _segments[s].At(std::min(u + 0.01f, 1.0f)) - _segments[s].At(std::max(u - 0.01f, 0.0f));
    len = glm::length(chord);
    return len > 1e-6f ? chord / len : Vector3(0, 0, 1);
}

// Projects the point onto every chord of the table and keeps the nearest, so the cost grows with
// the table size. On a tie the earlier distance wins.
float Path::ClosestDistance(const Vector3& point) const {
    if (_table.size() < 2) return 0;
    float bestSq = INFINITY, best = 0;
    Vector3 a = _table[0].Point;
    for (size_t i = 1; i < _table.size(); ++i) {
        const Sample& s = _table[i];
        Vector3 b = s.Point;
        Vector3 ab = b - a;
        float lenSq = glm::dot(ab, ab);
        float t = lenSq > 0 ? std::clamp(glm::dot(point - a, ab) / lenSq, 0.0f, 1.0f) : 0.0f;
        Vector3 diff = point - (a + t * ab);
        float dSq = glm::dot(diff, diff);
        if (dSq < bestSq) {
            bestSq = dSq;
            // The same fraction is applied to the running length: halfway along a chord from 2.0
            // to 2.1 gives 2.05.
            best = _table[i - 1].Distance + t * (s.Distance - _table[i - 1].Distance);
        }
        a = b;
    }
    return best;
}

}  // namespace Engine
