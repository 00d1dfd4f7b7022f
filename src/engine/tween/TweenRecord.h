#pragma once
// The pooled state behind a Tween handle. Only the tween module includes this.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

class Transform;

namespace TweenDetail {

enum class Kind : uint8_t {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeRotation,
    Value,
    Sequence,
};

enum class State : uint8_t {
    Free,     // in the pool
    Waiting,  // made, not begun: delay running, or not reached yet inside a sequence
    Playing,  // begun: start values captured
    Dead,     // completed or killed; back to the pool at the end of the next step
};

constexpr uint32_t NoParent = std::numeric_limits<uint32_t>::max();

// A tween or callback placed on a sequence's timeline.
struct SequenceItem {
    double Start = 0;
    double Span = 0;  // the child's whole length, loops included
    uint32_t Slot = NoParent;
    int Callback = -1;  // >= 0: index into the sequence's callbacks
};

// A value tween's getter and setter, kept as the caller made them: wrapping them to work on
// four doubles would allocate per tween, while a moved-in std::function does not.
template <typename T>
struct ValueAccess {
    using Type = T;
    std::function<T()> Get;
    std::function<void(T)> Set;
};
using ValueAccessors = std::variant<std::monostate, ValueAccess<float>, ValueAccess<double>, ValueAccess<int>,
                                    ValueAccess<Vector2>, ValueAccess<Vector3>, ValueAccess<Color>>;

struct TweenRecord {
    uint64_t Serial = 0;  // unique across managers; 0 when free
    uint32_t Slot = 0;
    uint32_t Parent = NoParent;
    State St = State::Free;
    Kind K = Kind::Move;
    TimeKind Time = TimeKind::Game;
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Ease::OutQuad;
    bool UseCurve = false;
    bool HasLink = false;
    bool AlphaOnly = false;
    bool FadeOut = true;
    bool IncludeEdge = false;  // sequences: callbacks at the current position may still fire
    int Loops = 1;             // -1: forever
    double Duration = 0;       // one loop
    double DelayLeft = 0;
    double Elapsed = 0;        // play time since begin, loops included

    Transform* Target = nullptr;
    Ref<Object> Link;
    const void* Id = nullptr;  // for KillTweensOf

    Vector3 From{0}, To{0};  // start and end; punch or shake strength in To
    Quaternion FromRotation{1, 0, 0, 0}, ToRotation{1, 0, 0, 0};
    int Vibrato = 10;
    float Elasticity = 1;
    float Randomness = 90;
    uint32_t Seed = 0;

    glm::dvec4 ValueFrom{0}, ValueTo{0};
    ValueAccessors Access;

    AnimationCurve Curve;
    std::function<void()> OnCompleteFn, OnUpdateFn, OnKillFn;

    // Sequences.
    std::vector<SequenceItem> Items;  // ordered by start; fixed once the sequence begins
    std::vector<std::function<void()>> Callbacks;
    double LastStart = 0;  // where Join places the next tween
    double SeqPos = 0;     // position on the timeline
    long long SeqLoop = 0;

    // Empty accessors read zero and write nothing.
    glm::dvec4 GetValue() const {
        return std::visit(
            []<typename A>(const A& a) -> glm::dvec4 {
                if constexpr (std::is_same_v<A, std::monostate>)
                    return glm::dvec4(0);
                else
                    return TweenValue<typename A::Type>::ToVec(a.Get());
            },
            Access);
    }
    void SetValue(const glm::dvec4& v) const {
        std::visit(
            [&v]<typename A>(const A& a) {
                if constexpr (!std::is_same_v<A, std::monostate>) a.Set(TweenValue<typename A::Type>::FromVec(v));
            },
            Access);
    }

    bool Alive() const { return St == State::Waiting || St == State::Playing; }
    bool LinkDead() const { return HasLink && !Link; }
    // The whole play length; infinite for endless loops.
    double Total() const {
        if (Duration <= 0) return 0;
        if (Loops < 0) return std::numeric_limits<double>::infinity();
        return Duration * Loops;
    }
};

}  // namespace TweenDetail
}  // namespace Engine
