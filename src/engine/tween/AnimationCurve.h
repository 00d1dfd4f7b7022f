#pragma once
#include <initializer_list>
#include <vector>

namespace Engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time) and only
// matter for smooth curves.
struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

// A curve through keyframes, used as a custom ease (keys over times 0..1) or as a table
// of values over time. Outside its keys it holds the first or last value.
class AnimationCurve {
public:
    enum class Mode {
        Linear,  // straight lines between keys; tangents ignored
        Smooth,  // cubic Hermite segments using each key's tangents
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys, Mode mode = Mode::Linear);

    // Keeps the keys ordered by time; a key at the time of another goes after it, which
    // makes a step.
    void AddKey(const Keyframe& key);
    void Clear() { _keys.clear(); }
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetMode(Mode mode) { _mode = mode; }

    // 0 with no keys.
    float Evaluate(float time) const;

    // Copies keys and mode without giving up this curve's storage.
    void AssignFrom(const AnimationCurve& other);

private:
    std::vector<Keyframe> _keys;
    Mode _mode = Mode::Linear;
};

}  // namespace Engine
