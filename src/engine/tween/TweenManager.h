#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Transform;

namespace TweenDetail {
struct TweenRecord;
enum class Kind : uint8_t;
}

// Owns every running tween and advances them in Step, the frame loop's tween step.
// Tween state lives in pooled records: making a tween may allocate while the pool grows,
// a steady frame of running tweens allocates nothing. Callbacks may kill any tween or
// make new ones; a tween made during Step first moves on the next Step.
// The default ease is OutQuad; punches and shakes default to Linear.
class TweenManager {
public:
    // Room for `records` tweens and sequences alive at once, made now rather than mid-game.
    void Reserve(size_t records);
    TweenManager();
    ~TweenManager();  // drops every tween without running callbacks
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;


    void Step(double scaledDelta, double unscaledDelta);

    // Transform tweens, tied to the transform's object.
    Tween DoMove(Transform& transform, const Vector3& to, double duration);
    Tween DoLocalMove(Transform& transform, const Vector3& to, double duration);
    // Euler degrees; the rotation slerps along the shorter arc.
    Tween DoRotate(Transform& transform, const Vector3& toEuler, double duration);
    Tween DoLocalRotate(Transform& transform, const Vector3& toEuler, double duration);
    Tween DoScale(Transform& transform, const Vector3& to, double duration);  // local scale
    Tween DoScale(Transform& transform, float to, double duration);

    // Swings from the start by `punch` and back, `vibrato` swings in all (each way counts),
    // dying out linearly; `elasticity` 0..1 is how far the back swings go past the start.
    // Position and rotation (Euler degrees) are local.
    Tween DoPunchPosition(Transform& transform, const Vector3& punch, double duration, int vibrato = 10,
                          float elasticity = 1);
    Tween DoPunchScale(Transform& transform, const Vector3& punch, double duration, int vibrato = 10,
                       float elasticity = 1);
    Tween DoPunchRotation(Transform& transform, const Vector3& punch, double duration, int vibrato = 10,
                          float elasticity = 1);

    // Jumps between offsets within `strength` per axis, `vibrato` changes a second, each
    // roughly opposite the last, turned by up to `randomness` degrees; ends at the start.
    // The offsets come from `random` (one draw) or, without it, the manager's own fixed
    // sequence: runs repeat either way.
    Tween DoShakePosition(Transform& transform, double duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true, Random* random = nullptr);
    Tween DoShakeRotation(Transform& transform, double duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true, Random* random = nullptr);

    // Alpha through a getter and setter: of a float, or of a colour's A (R, G and B are read
    // back each step and left alone).
    Tween DoFade(std::function<float()> getter, std::function<void(float)> setter, float to, double duration);
    Tween DoFade(std::function<Color()> getter, std::function<void(Color)> setter, float to, double duration);

    // Any of float, double, int (rounded), Vector2, Vector3, Color. The getter is read once,
    // when the tween begins. Tie it to an object with SetLink when the setter reaches into one.
    template <typename T>
    Tween DoValue(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T to, double duration) {
        if (!getter || !setter) return NoGetterOrSetter();
        return MakeValue<T>(std::move(getter), std::move(setter), TweenValue<T>::ToVec(to), duration, false);
    }

    Sequence CreateSequence();

    // Kills every tween; returns how many.
    int KillAll(bool complete = false);
    // Kills the tweens whose target (or, for sequences, a nested tween's target) is `target`.
    int KillTweensOf(const void* target, bool complete = false);
    // Running tweens and sequences, not counting those inside sequences.
    size_t ActiveCount() const;

private:
    friend class Tween;
    friend class Sequence;
    using Record = TweenDetail::TweenRecord;

    Record& At(uint32_t slot) const;
    Record* Find(uint32_t slot, uint64_t serial) const;
    Record* FindAlive(const Tween& handle) const;
    void Grow();
    Record& Acquire();
    Tween HandleOf(const Record& r);
    Tween NoGetterOrSetter();
    Record& MakeTransformTween(TweenDetail::Kind kind, Transform& transform, double duration);
    // Made for the value types of TweenValue only (instantiated in the source).
    template <typename T>
    Tween MakeValue(std::function<T()> get, std::function<void(T)> set, const glm::dvec4& to, double duration,
                    bool alphaOnly);
    Tween MakeShake(TweenDetail::Kind kind, Transform& transform, double duration, const Vector3& strength, int vibrato,
                    float randomness, bool fadeOut, Random* random);
    Tween MakePunch(TweenDetail::Kind kind, Transform& transform, const Vector3& punch, double duration, int vibrato,
                    float elasticity);

    void StepRecord(Record& r, double dt);
    void Goto(Record& r, double t);
    void GotoLeaf(Record& r, double t);
    void GotoSequence(Record& s, double t);
    void Move(Record& s, double from, double to, bool callbacks);
    void Begin(Record& r);
    void Apply(Record& r, float progress);
    float Progress(const Record& r, double t) const;
    Vector3 ShakeOffset(const Record& r, float progress) const;
    Record& Root(Record& r);
    void Kill(Record& r, bool complete);
    void Finish(Record& r, bool completed);
    void MarkDead(Record& r);
    void RunKillCallbacks(Record& r);
    bool Targets(const Record& r, const void* target) const;
    void Recycle(Record& r);

    // Sequence building.
    enum class Placement { Append, Join, Insert };
    Record* EditableSequence(const Sequence& seq);
    void Nest(const Sequence& seq, const Tween& child, Placement placement, double at);
    void AddCallback(const Sequence& seq, double at, bool append, std::function<void()> fn);

    static constexpr uint32_t ChunkBits = 8;
    static constexpr uint32_t ChunkSize = 1u << ChunkBits;
    // Room a record gets the first time it is a sequence: enough for the short ones of events.
    static constexpr size_t SequenceItemsReserved = 4;
    static constexpr size_t SequenceCallbacksReserved = 2;
    std::vector<std::unique_ptr<Record[]>> _chunks;  // stable addresses while the pool grows
    uint32_t _slots = 0;
    uint64_t _nextSerial = 1;
    std::shared_ptr<const char> _life;  // its handles hold it weakly
    std::vector<uint32_t> _free;    // reusable slots
    std::vector<uint32_t> _active;  // top-level tweens in the order they were made
    std::vector<uint32_t> _dying;   // dead, recycled at the end of Step
    bool _stepping = false;
    bool _activeDirty = false;
    bool _rewinding = false;  // a restart loop jumping back: no callbacks, nested ones included
    Random _shakeSeeds{0x54776565};
};

}  // namespace Engine
