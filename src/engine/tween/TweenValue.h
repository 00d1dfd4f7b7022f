#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cmath>

namespace Engine {

// How a value type of DoValue maps onto the four numbers a tween interpolates.
template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static glm::dvec4 ToVec(float v) { return {v, 0, 0, 0}; }
    static float FromVec(const glm::dvec4& v) { return float(v.x); }
};
template <>
struct TweenValue<double> {
    static glm::dvec4 ToVec(double v) { return {v, 0, 0, 0}; }
    static double FromVec(const glm::dvec4& v) { return v.x; }
};
// Rounded to the nearest integer, halves away from zero (a counter reads 0, 1, 2, 3).
template <>
struct TweenValue<int> {
    static glm::dvec4 ToVec(int v) { return {double(v), 0, 0, 0}; }
    static int FromVec(const glm::dvec4& v) { return int(std::lround(v.x)); }
};
template <>
struct TweenValue<Vector2> {
    static glm::dvec4 ToVec(const Vector2& v) { return {v.x, v.y, 0, 0}; }
    static Vector2 FromVec(const glm::dvec4& v) { return {float(v.x), float(v.y)}; }
};
template <>
struct TweenValue<Vector3> {
    static glm::dvec4 ToVec(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static Vector3 FromVec(const glm::dvec4& v) { return {float(v.x), float(v.y), float(v.z)}; }
};
template <>
struct TweenValue<Color> {
    static glm::dvec4 ToVec(const Color& c) { return {c.R, c.G, c.B, c.A}; }
    static Color FromVec(const glm::dvec4& v) { return {float(v.x), float(v.y), float(v.z), float(v.w)}; }
};

}  // namespace Engine
