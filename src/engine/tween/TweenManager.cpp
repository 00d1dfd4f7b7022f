/*
 * Plays tweens from a pool of records that are reused by slot and told apart by serial. The Do...
 * methods acquire and fill a record, Step advances the outermost ones, and Goto shows a record at
 * a given time, either by applying a value or by moving a sequence's children. User callbacks may
 * kill or make tweens at nearly any point, so code that calls one checks afterwards that its
 * record is still the same and alive. Finished records are only marked dead; Step recycles them
 * once they have left the active list.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using TweenDetail::Kind;
using TweenDetail::NoParent;
using TweenDetail::SequenceItem;
using TweenDetail::State;

namespace {
constexpr float Pi = 3.14159265358979f;

// Hashes 64 bits into 64 without keeping state, so equal input gives equal output; ShakeOffset
// relies on this to find the same point again on every frame. Overflow wraps, as the arithmetic is
// unsigned.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
// Uses the top 24 bits, as many as a float holds exactly, so the largest result is
// 16777215/16777216 and rounding cannot reach 1.
float Unit(uint64_t bits) { return float(bits >> 40) / float(1 << 24); }  // [0, 1)

float PunchShape(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    float s = std::sin(t * float(vibrato) * Pi);
    if (s < 0) s *= elasticity;
    return s * (1 - t);
}
}  // namespace

// --- life, pool, handles ------------------------------------------------------------------

TweenManager::TweenManager() : _life(std::make_shared<const char>('\0')) {}

TweenManager::~TweenManager() = default;

// The high bits of a slot pick the chunk and the low bits the record in it, which needs ChunkSize
// to be 1 << ChunkBits. Chunks stay where they are when the pool grows, so a Record& held across a
// callback that makes tweens remains valid.
TweenManager::Record& TweenManager::At(uint32_t slot) const { return _chunks[slot >> ChunkBits][slot & (ChunkSize - 1)]; }

TweenManager::Record* TweenManager::Find(uint32_t slot, uint64_t serial) const {
    if (slot >= _slots) return nullptr;
    Record& r = At(slot);
    // A reused slot has a new serial, so a handle to its earlier tween finds nothing.
    return r.Serial == serial ? &r : nullptr;
}

TweenManager::Record* TweenManager::FindAlive(const Tween& handle) const {
    // Recycled records carry serial 0, so a default handle must be refused here or it could match
    // one.
    if (handle._manager != this || handle._serial == 0) return nullptr;
    Record* r = Find(handle._slot, handle._serial);
    return r && r->Alive() ? r : nullptr;
}

// Adds whole chunks, so there may be more records afterwards than asked for.
void TweenManager::Reserve(size_t records) {
    while (size_t(_slots) < records) Grow();
    // Any record may become a sequence: give each its timeline's and callbacks' room now.
    for (uint32_t i = 0; i < _slots; ++i) {
        if (At(i).Items.capacity() < SequenceItemsReserved) At(i).Items.reserve(SequenceItemsReserved);
        if (At(i).Callbacks.capacity() < SequenceCallbacksReserved) At(i).Callbacks.reserve(SequenceCallbacksReserved);
    }
}

void TweenManager::Grow() {
    _chunks.push_back(std::make_unique<Record[]>(ChunkSize));
    uint32_t first = _slots;
    _slots += ChunkSize;
    // Room for every slot, so that steps and recycling never grow these.
    _free.reserve(_slots);
    _active.reserve(_slots);
    _dying.reserve(_slots);
    // Pushed from the highest slot down, because Acquire takes from the back: the lowest slot of
    // the chunk is used first.
    for (uint32_t i = ChunkSize; i-- > 0;) {
        At(first + i).Slot = first + i;
        _free.push_back(first + i);
    }
}

// Gives out a free record under a new serial and lists it at the end of _active. Being at the end
// matters: loops that fixed their count beforehand do not reach it.
TweenManager::Record& TweenManager::Acquire() {
    if (_free.empty()) Grow();
    Record& r = At(_free.back());
    _free.pop_back();
    r.Serial = _nextSerial++;
    r.St = State::Waiting;
    _active.push_back(r.Slot);
    return r;
}

// Resets a dead record for its next life. Fields left alone, such as To or Vibrato, are set by the
// maker or by Begin for the kinds that read them. Clearing the vectors keeps their capacity, so
// reuse need not allocate.
void TweenManager::Recycle(Record& r) {
    // Done first, so that old handles read as dead while the releases below run destructors.
    r.Serial = 0;
    r.St = State::Free;
    r.Parent = NoParent;
    r.Time = TimeKind::Game;
    r.Loop = LoopType::Restart;
    r.EaseType = Ease::OutQuad;
    r.UseCurve = r.HasLink = r.AlphaOnly = r.IncludeEdge = false;
    r.FadeOut = true;
    r.Loops = 1;
    r.Duration = r.DelayLeft = r.Elapsed = 0;
    r.Target = nullptr;
    r.Link.Reset();
    r.Id = nullptr;
    r.Access = TweenDetail::ValueAccessors();
    r.Curve.Clear();
    r.OnCompleteFn = nullptr;
    r.OnUpdateFn = nullptr;
    r.OnKillFn = nullptr;
    r.Items.clear();
    r.Callbacks.clear();
    r.LastStart = r.SeqPos = 0;
    r.SeqLoop = 0;
    // Freed last: a destructor run above may make a tween, which must not be given this half-reset
    // record.
    _free.push_back(r.Slot);
}

Tween TweenManager::HandleOf(const Record& r) { return Tween(this, _life, r.Slot, r.Serial); }

Tween TweenManager::NoGetterOrSetter() {
    Log::Error("A value tween needs both a getter and a setter");
    return Tween();
}

// --- making tweens ------------------------------------------------------------------------

TweenManager::Record& TweenManager::MakeTransformTween(Kind kind, Transform& transform, double duration) {
    // The start value is not read here but in Begin, after the delay.
    Record& r = Acquire();
    r.K = kind;
    // Written so that NaN becomes 0 as well as a negative duration.
    r.Duration = duration > 0 ? duration : 0;
    r.Target = &transform;
    r.Id = &transform;
    r.HasLink = true;
    // Once the game object is destroyed, LinkDead ends the tween before the transform pointer is
    // used again.
    r.Link = Ref<Object>(&transform.GetGameObject());
    return r;
}

Tween TweenManager::DoMove(Transform& transform, const Vector3& to, double duration) {
    Record& r = MakeTransformTween(Kind::Move, transform, duration);
    r.To = to;
    return HandleOf(r);
}

Tween TweenManager::DoLocalMove(Transform& transform, const Vector3& to, double duration) {
    Record& r = MakeTransformTween(Kind::LocalMove, transform, duration);
    r.To = to;
    return HandleOf(r);
}

// The target is turned into a quaternion at once and reached by slerp, which takes the short way:
// three quarters of a turn arrives by going one quarter the other way.
Tween TweenManager::DoRotate(Transform& transform, const Vector3& toEuler, double duration) {
    Record& r = MakeTransformTween(Kind::Rotate, transform, duration);
    r.ToRotation = QuaternionFromEuler(toEuler);
    return HandleOf(r);
}

Tween TweenManager::DoLocalRotate(Transform& transform, const Vector3& toEuler, double duration) {
    Record& r = MakeTransformTween(Kind::LocalRotate, transform, duration);
    r.ToRotation = QuaternionFromEuler(toEuler);
    return HandleOf(r);
}

Tween TweenManager::DoScale(Transform& transform, const Vector3& to, double duration) {
    Record& r = MakeTransformTween(Kind::Scale, transform, duration);
    r.To = to;
    return HandleOf(r);
}

Tween TweenManager::DoScale(Transform& transform, float to, double duration) {
    return DoScale(transform, Vector3(to), duration);
}

Tween TweenManager::MakePunch(Kind kind, Transform& transform, const Vector3& punch, double duration, int vibrato,
                              float elasticity) {
    Record& r = MakeTransformTween(kind, transform, duration);
    // For a punch, To holds the offset at full swing and not a destination.
    r.To = punch;
    r.Vibrato = std::max(1, vibrato);
    r.Elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // PunchShape takes progress as its time, so an ease other than linear would bend the swings.
    r.EaseType = Ease::Linear;
    return HandleOf(r);
}

Tween TweenManager::DoPunchPosition(Transform& transform, const Vector3& punch, double duration, int vibrato,
                                    float elasticity) {
    return MakePunch(Kind::PunchPosition, transform, punch, duration, vibrato, elasticity);
}

Tween TweenManager::DoPunchScale(Transform& transform, const Vector3& punch, double duration, int vibrato,
                                 float elasticity) {
    return MakePunch(Kind::PunchScale, transform, punch, duration, vibrato, elasticity);
}

Tween TweenManager::DoPunchRotation(Transform& transform, const Vector3& punch, double duration, int vibrato,
                                    float elasticity) {
    return MakePunch(Kind::PunchRotation, transform, punch, duration, vibrato, elasticity);
}

Tween TweenManager::MakeShake(Kind kind, Transform& transform, double duration, const Vector3& strength,
                              int vibrato, float randomness, bool fadeOut, Random* random) {
    Record& r = MakeTransformTween(kind, transform, duration);
    r.To = strength;
    r.Vibrato = std::max(1, vibrato);
    // The largest angle, in degrees, by which a shake point turns to either side of its base
    // direction.
    r.Randomness = std::clamp(randomness, 0.0f, 180.0f);
    r.FadeOut = fadeOut;
    // Drawn once, when the tween is made: the seed fixes the whole shake, and a caller's own
    // generator advances by one draw.
    r.Seed = random ? random->NextUInt() : _shakeSeeds.NextUInt();
    r.EaseType = Ease::Linear;
    return HandleOf(r);
}

Tween TweenManager::DoShakePosition(Transform& transform, double duration, const Vector3& strength, int vibrato,
                                    float randomness, bool fadeOut, Random* random) {
    return MakeShake(Kind::ShakePosition, transform, duration, strength, vibrato, randomness, fadeOut, random);
}

Tween TweenManager::DoShakeRotation(Transform& transform, double duration, const Vector3& strength, int vibrato,
                                    float randomness, bool fadeOut, Random* random) {
    return MakeShake(Kind::ShakeRotation, transform, duration, strength, vibrato, randomness, fadeOut, random);
}

// Each value type is carried as four doubles, so one record layout and one interpolation serve
// them all. Unlike a transform tween, the record gets no link and no target here; SetLink and
// SetTarget add them.
template <typename T>
Tween TweenManager::MakeValue(std::function<T()> get, std::function<void(T)> set, const glm::dvec4& to,
                              double duration, bool alphaOnly) {
    Record& r = Acquire();
    r.K = Kind::Value;
    r.Duration = duration > 0 ? duration : 0;
    r.Access.emplace<TweenDetail::ValueAccess<T>>(TweenDetail::ValueAccess<T>{std::move(get), std::move(set)});
    r.ValueTo = to;
    r.AlphaOnly = alphaOnly;
    return HandleOf(r);
}

// The template is defined in this source file, so other files can link only the types instantiated
// here; a new value type needs a line of its own.
template Tween TweenManager::MakeValue<float>(std::function<float()>, std::function<void(float)>,
                                              const glm::dvec4&, double, bool);
template Tween TweenManager::MakeValue<double>(std::function<double()>, std::function<void(double)>,
                                               const glm::dvec4&, double, bool);
template Tween TweenManager::MakeValue<int>(std::function<int()>, std::function<void(int)>, const glm::dvec4&,
                                            double, bool);
template Tween TweenManager::MakeValue<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                                const glm::dvec4&, double, bool);
template Tween TweenManager::MakeValue<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                                const glm::dvec4&, double, bool);
template Tween TweenManager::MakeValue<Color>(std::function<Color()>, std::function<void(Color)>,
                                              const glm::dvec4&, double, bool);

Tween TweenManager::DoFade(std::function<float()> getter, std::function<void(float)> setter, float to,
                           double duration) {
    return DoValue<float>(std::move(getter), std::move(setter), to, duration);
}

Tween TweenManager::DoFade(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                           double duration) {
    // Checked here because this overload goes straight to MakeValue, which does not look at the
    // functions.
    if (!getter || !setter) return NoGetterOrSetter();
    // The zeros for red, green and blue are placeholders: Begin replaces them with the starting
    // colour.
    return MakeValue<Color>(std::move(getter), std::move(setter), glm::dvec4(0, 0, 0, to), duration, true);
}

Sequence TweenManager::CreateSequence() {
    Record& r = Acquire();
    r.K = Kind::Sequence;
    // Room for a short timeline in one go; recycling keeps it for the record's later lives.
    if (r.Items.capacity() < SequenceItemsReserved) r.Items.reserve(SequenceItemsReserved);
    return Sequence(this, _life, r.Slot, r.Serial);
}

// --- the frame step -----------------------------------------------------------------------

void TweenManager::Step(double scaledDelta, double unscaledDelta) {
    // A nested step would recycle records that the outer step still holds references to.
    if (_stepping) {
        Log::Warning("TweenManager::Step was called from a tween callback; ignored");
        return;
    }
    _stepping = true;
    // NaN and negative deltas become 0. A step of 0 still begins tweens that have no delay left
    // and runs OnUpdate.
    if (!(scaledDelta > 0)) scaledDelta = 0;
    if (!(unscaledDelta > 0)) unscaledDelta = 0;
    // Tweens made by callbacks land past `n` and wait for the next step.
    for (size_t i = 0, n = _active.size(); i < n; ++i) {
        Record& r = At(_active[i]);
        // Tweens inside a sequence are moved by it; stepping them here too would play them twice.
        if (!r.Alive() || r.Parent != NoParent) continue;
        StepRecord(r, r.Time == TimeKind::Game ? scaledDelta : unscaledDelta);
    }
    _stepping = false;
    if (_activeDirty) {
        // Must come before the recycling below, or a reused slot would be listed twice. Children
        // of sequences leave the list as well, and the others keep their order.
        std::erase_if(_active, [this](uint32_t slot) {
            const Record& r = At(slot);
            return !r.Alive() || r.Parent != NoParent;
        });
        _activeDirty = false;
    }
    // Releasing a callback may run a destructor that kills or makes tweens. Those killed
    // now may still be listed as active, so they wait for the next step's clean-up.
    size_t dead = _dying.size();
    for (size_t i = 0; i < dead; ++i) Recycle(At(_dying[i]));
    _dying.erase(_dying.begin(), _dying.begin() + std::ptrdiff_t(dead));
}

// Uses up the delay, then plays with what is left of the step. With 0.3 s of delay left and a step
// of 0.5 s, DelayLeft becomes -0.2 and the tween starts 0.2 s in, so delays do not drift with the
// frame rate.
void TweenManager::StepRecord(Record& r, double dt) {
    uint64_t serial = r.Serial;
    if (r.LinkDead()) return Finish(r, false);
    if (r.St == State::Waiting && r.DelayLeft > 0) {
        r.DelayLeft -= dt;
        if (r.DelayLeft > 0) return;
        dt = -r.DelayLeft;
        r.DelayLeft = 0;
    }
    double total = r.Total();
    // Capped at the total, so the last frame shows exactly the end value however long the step
    // was.
    r.Elapsed = std::min(r.Elapsed + dt, total);
    Goto(r, r.Elapsed);
    // A callback inside Goto may have killed the tween, which then must not be finished a second
    // time.
    if (r.Serial != serial || !r.Alive()) return;
    if (r.Elapsed >= total) Finish(r, true);
}

void TweenManager::Goto(Record& r, double t) {
    if (r.K == Kind::Sequence)
        GotoSequence(r, t);
    else
        GotoLeaf(r, t);
}

float TweenManager::Progress(const Record& r, double t) const {
    double d = r.Duration;
    float u = 1;
    if (d > 0) {
        double loop = std::floor(t / d);
        double pos = t - loop * d;
        // A loop boundary shows the end of the loop before it.
        if (pos <= 0 && loop > 0) {
            loop -= 1;
            pos = d;
        }
        u = float(std::clamp(pos / d, 0.0, 1.0));
        if (r.Loop == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) u = 1 - u;
    }
    return r.UseCurve ? r.Curve.Evaluate(u) : Easing::Evaluate(r.EaseType, u);
}

void TweenManager::GotoLeaf(Record& r, double t) {
    // Kept because Kill can get here outside a step, where a callback may run Step and have this
    // record recycled and reused: r then refers to another tween, which only the serial shows.
    uint64_t serial = r.Serial;
    // A child whose linked object is gone ends the whole sequence it belongs to.
    if (r.LinkDead()) return Finish(Root(r), false);
    if (r.St == State::Waiting) {
        Begin(r);
        // Begin may call the user's getter, which can kill the tween.
        if (r.Serial != serial || !r.Alive()) return;
    }
    r.Elapsed = t;
    Apply(r, Progress(r, t));
    if (r.Serial != serial || !r.Alive() || !r.OnUpdateFn) return;
    // Called from a local: the callback may replace or drop its own function.
    auto fn = std::move(r.OnUpdateFn);
    fn();
    // Put back only if the tween still lives and the callback has not set a new function.
    if (r.Serial == serial && r.Alive() && !r.OnUpdateFn) r.OnUpdateFn = std::move(fn);
}

// Captures the start values the first time the tween is shown. Doing it this late lets a tween
// chained behind another one in a sequence start from where that one left off.
void TweenManager::Begin(Record& r) {
    r.St = State::Playing;
    Transform* t = r.Target;
    switch (r.K) {
    case Kind::Move: r.From = t->Position(); break;
    case Kind::LocalMove:
    case Kind::PunchPosition:
    case Kind::ShakePosition: r.From = t->LocalPosition(); break;
    case Kind::Scale:
    case Kind::PunchScale: r.From = t->LocalScale(); break;
    case Kind::Rotate: r.FromRotation = t->Rotation(); break;
    case Kind::LocalRotate:
    case Kind::PunchRotation:
    case Kind::ShakeRotation: r.FromRotation = t->LocalRotation(); break;
    case Kind::Value: {
        glm::dvec4 from = r.GetValue();
        r.ValueFrom = from;
        // Takes the start colour as the target colour, leaving only alpha to change.
        if (r.AlphaOnly) r.ValueTo = glm::dvec4(from.x, from.y, from.z, r.ValueTo.w);
        break;
    }
    case Kind::Sequence:
        r.SeqPos = 0;
        r.SeqLoop = 0;
        // Move leaves out the point it starts from, so without this a callback at time 0 would not
        // fire.
        r.IncludeEdge = true;
        break;
    }
}

// Computes from the captured start on each call and not from the current value, so errors do not
// add up. Back eases give `p` outside 0 to 1; the mixes then pass the end value, which is the
// overshoot.
void TweenManager::Apply(Record& r, float p) {
    Transform* t = r.Target;
    switch (r.K) {
    case Kind::Move: t->SetPosition(glm::mix(r.From, r.To, p)); break;
    case Kind::LocalMove: t->SetLocalPosition(glm::mix(r.From, r.To, p)); break;
    case Kind::Scale: t->SetLocalScale(glm::mix(r.From, r.To, p)); break;
    case Kind::Rotate: t->SetRotation(glm::slerp(r.FromRotation, r.ToRotation, p)); break;
    case Kind::LocalRotate: t->SetLocalRotation(glm::slerp(r.FromRotation, r.ToRotation, p)); break;
    case Kind::PunchPosition:
        t->SetLocalPosition(r.From + r.To * PunchShape(p, r.Vibrato, r.Elasticity));
        break;
    case Kind::PunchScale: t->SetLocalScale(r.From + r.To * PunchShape(p, r.Vibrato, r.Elasticity)); break;
    case Kind::PunchRotation:
        // Multiplied on the right, so the punch turns about the rotated object's own axes.
        t->SetLocalRotation(r.FromRotation * QuaternionFromEuler(r.To * PunchShape(p, r.Vibrato, r.Elasticity)));
        break;
    case Kind::ShakePosition: t->SetLocalPosition(r.From + ShakeOffset(r, p)); break;
    case Kind::ShakeRotation: t->SetLocalRotation(r.FromRotation * QuaternionFromEuler(ShakeOffset(r, p))); break;
    case Kind::Value: {
        glm::dvec4 v = glm::mix(r.ValueFrom, r.ValueTo, double(p));
        if (r.AlphaOnly) {
            glm::dvec4 now = r.GetValue();  // colour may have changed under the fade
            v = glm::dvec4(now.x, now.y, now.z, v.w);
        }
        r.SetValue(v);
        break;
    }
    // A sequence has no value of its own; GotoSequence moves its children.
    case Kind::Sequence: break;
    }
}

Vector3 TweenManager::ShakeOffset(const Record& r, float p) const {
    // Points 0 and n are the start; the ones between are drawn from the seed by index,
    // so any moment of the shake can be shown without replaying it.
    float len = glm::length(r.To);
    // The division by len below needs a strength other than zero.
    if (len <= 0) return Vector3(0);
    // Vibrato counts stretches per second: 10 over 0.5 s gives n = 5. At least 2, so that there is
    // a point between the two resting ends.
    int n = std::max(2, int(std::lround(double(r.Vibrato) * r.Duration)));
    float x = std::clamp(p, 0.0f, 1.0f) * float(n);
    // At p = 1, x equals n; capping i keeps the last stretch, with u = 1, instead of going past
    // it.
    int i = std::min(int(x), n - 1);
    float u = x - float(i);
    // Smoothstep: the speed is zero at each point, so the turns between stretches have no kink.
    u = u * u * (3 - 2 * u);
    auto point = [&](int j) -> Vector3 {
        if (j <= 0 || j >= n) return Vector3(0);
        // The seed goes above the index, so each point of a shake hashes a different input.
        uint64_t a = SplitMix((uint64_t(r.Seed) << 32) | uint32_t(j));
        uint64_t b = SplitMix(a);
        // The sign alternates, so neighbouring points lie on opposite sides of the start before
        // the random turn.
        Vector3 base = (r.To / len) * (j % 2 ? 1.0f : -1.0f);
        // Turn about the one flat axis for a shake in a plane, else about a random axis.
        Vector3 axis;
        int zeros = (r.To.x == 0) + (r.To.y == 0) + (r.To.z == 0);
        if (zeros == 1)
            axis = r.To.x == 0 ? Vector3(1, 0, 0) : (r.To.y == 0 ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
        else {
            // A uniformly random unit vector from a height z and an angle phi. The shift by 24
            // makes Unit read bits of `a` that z did not use, and max keeps rounding from handing
            // sqrt a negative number.
            float z = 2 * Unit(a) - 1, phi = 2 * Pi * Unit(a << 24), s = std::sqrt(std::max(0.0f, 1 - z * z));
            axis = Vector3(s * std::cos(phi), s * std::sin(phi), z);
        }
        float angle = glm::radians((2 * Unit(b) - 1) * r.Randomness);
        Vector3 dir = glm::angleAxis(angle, axis) * base;
        // With n = 5 the points get 0.8, 0.6, 0.4 and 0.2 of the strength.
        float amplitude = r.FadeOut ? 1 - float(j) / float(n) : 1;
        // Strength scales each axis separately, so an axis with strength 0 stays still. For
        // strength (3, 4, 0) and no turn, the direction (0.6, 0.8, 0) gives (1.8, 3.2, 0) before
        // fading.
        return dir * glm::abs(r.To) * amplitude;
    };
    return glm::mix(point(i), point(i + 1), u);
}

// --- sequences ----------------------------------------------------------------------------

void TweenManager::GotoSequence(Record& s, double t) {
    // Brings the play head to time `t` by passing through what lies between, so callbacks on the
    // way are not skipped. With a duration of 1, going from 0.8 to 2.3 plays 0.8 to 1, then 0 to
    // 1, then 0 to 0.3; a yoyo plays the middle part from 1 to 0.
    uint64_t serial = s.Serial;
    auto alive = [&] { return s.Serial == serial && s.Alive(); };
    if (s.LinkDead()) return Finish(Root(s), false);
    if (s.St == State::Waiting) Begin(s);
    s.Elapsed = t;
    double d = s.Duration;
    long long loop = 0;
    double pos = 0;
    if (d > 0) {
        double l = std::floor(t / d);
        pos = t - l * d;
        // As in Progress, a loop boundary belongs to the loop that ends there.
        if (pos <= 0 && l > 0) {
            l -= 1;
            pos = d;
        }
        loop = (long long)l;
    }
    auto forward = [&](long long l) { return s.Loop == LoopType::Restart || l % 2 == 0; };
    // Finish each loop passed on the way, in either direction of time.
    while (s.SeqLoop < loop) {
        Move(s, s.SeqPos, forward(s.SeqLoop) ? d : 0, true);
        if (!alive()) return;
        ++s.SeqLoop;
        if (s.Loop == LoopType::Restart) {
            // Puts the children back to their start values without callbacks. A yoyo skips this,
            // since its next loop begins where this one ended.
            Move(s, d, 0, false);
            if (!alive()) return;
            // The new loop starts at 0, and callbacks placed there are due again. A yoyo leaves
            // the flag off, so a callback at the turning point fires once and not twice.
            s.IncludeEdge = true;
        }
    }
    // Time runs backwards here, as when a yoyo loop or the rewind of an outer sequence moves this
    // one back.
    while (s.SeqLoop > loop) {
        Move(s, s.SeqPos, forward(s.SeqLoop) ? 0 : d, true);
        if (!alive()) return;
        --s.SeqLoop;
        if (s.Loop == LoopType::Restart) {
            Move(s, 0, d, false);
            if (!alive()) return;
            s.IncludeEdge = true;
        }
    }
    Move(s, s.SeqPos, forward(loop) ? pos : d - pos, true);
    if (!alive() || !s.OnUpdateFn) return;
    auto fn = std::move(s.OnUpdateFn);
    fn();
    if (alive() && !s.OnUpdateFn) s.OnUpdateFn = std::move(fn);
}

// Plays the timeline from `a` to `b`. Children go in start order forwards and in reverse
// order backwards, so that tweens of one property chained end to start hand over cleanly.
void TweenManager::Move(Record& s, double a, double b, bool callbacks) {
    // A callback fires if it lies after `a` and up to `b`, so one exactly where two steps meet
    // fires in the first step only. IncludeEdge adds the starting point for a single move.
    uint64_t serial = s.Serial;
    auto alive = [&] { return s.Serial == serial && s.Alive(); };
    bool edge = s.IncludeEdge;
    s.IncludeEdge = false;
    bool wasRewinding = _rewinding;
    // Kept on the manager and not passed along, so that sequences nested inside this one stay
    // silent during the rewind too, although they ask for callbacks.
    if (!callbacks) _rewinding = true;
    callbacks = !_rewinding;
    // Puts the flag back on each of the returns below.
    struct Restore {
        bool& Flag;
        bool Value;
        ~Restore() { Flag = Value; }
    } restore{_rewinding, wasRewinding};
    const size_t count = s.Items.size();  // fixed while the sequence plays
    if (b >= a) {
        for (size_t i = 0; i < count; ++i) {
            const SequenceItem& item = s.Items[i];
            // Items are sorted by start, so the rest lies ahead of the play head.
            if (item.Start > b) break;
            if (item.Callback >= 0) {
                if (callbacks && (item.Start > a || (edge && item.Start == a))) {
                    s.SeqPos = item.Start;
                    s.Callbacks[size_t(item.Callback)]();
                    if (!alive()) return;
                }
                continue;
            }
            Record& child = At(item.Slot);
            double want = std::min(b - item.Start, item.Span);
            // Leaves a child alone that is already there. A finished one would otherwise write its
            // end value again each frame and disturb whatever moved the target since. A waiting
            // child goes on even at 0, because it has yet to begin.
            if (child.St == State::Playing && child.Elapsed == want) continue;
            // Worked out before Goto changes Elapsed. It is true only on arrival at the end, so
            // OnComplete does not repeat on later frames.
            bool reachesEnd = want >= item.Span && (child.St == State::Waiting || child.Elapsed < item.Span);
            uint64_t childSerial = child.Serial;
            Goto(child, want);
            if (!alive()) return;
            if (reachesEnd && callbacks && child.Serial == childSerial && child.OnCompleteFn) {
                auto fn = std::move(child.OnCompleteFn);
                fn();
                if (!alive()) return;
                // Put back because a looping sequence reaches this end again.
                if (!child.OnCompleteFn) child.OnCompleteFn = std::move(fn);
            }
        }
    } else {
        for (size_t i = count; i-- > 0;) {
            const SequenceItem& item = s.Items[i];
            if (item.Callback >= 0) {
                // The mirror of the forward rule: the end point `b` counts and the starting point
                // `a` does not, unless the edge is included.
                if (callbacks && item.Start >= b && (item.Start < a || (edge && item.Start == a))) {
                    s.SeqPos = item.Start;
                    s.Callbacks[size_t(item.Callback)]();
                    if (!alive()) return;
                }
                continue;
            }
            Record& child = At(item.Slot);
            if (child.St != State::Playing) continue;  // never reached
            // An item that starts after `b` goes back to 0, its start values. Moving back to 2, an
            // item starting at 1 with a span of 3 is shown at 1.
            double want = std::clamp(b - item.Start, 0.0, item.Span);
            if (child.Elapsed == want) continue;
            Goto(child, want);
            if (!alive()) return;
        }
    }
    s.SeqPos = b;
}

// --- building sequences -------------------------------------------------------------------

TweenManager::Record* TweenManager::EditableSequence(const Sequence& seq) {
    Record* s = FindAlive(seq);
    if (!s) return nullptr;
    if (s->St != State::Waiting || s->Parent != NoParent) {
        Log::Warning("A sequence cannot change once it has begun or sits in another sequence");
        return nullptr;
    }
    return s;
}

namespace {
void InsertItem(std::vector<SequenceItem>& items, const SequenceItem& item) {
    // upper_bound places an item behind those with the same start, so items at one time play in
    // the order they were added.
    auto at = std::upper_bound(items.begin(), items.end(), item.Start,
                               [](double t, const SequenceItem& i) { return t < i.Start; });
    items.insert(at, item);
}
}  // namespace

// Turns a tween into an item of the sequence. Neither may have a parent yet and they must differ,
// which also keeps a sequence from ending up inside itself.
void TweenManager::Nest(const Sequence& seq, const Tween& child, Placement placement, double at) {
    Record* s = EditableSequence(seq);
    if (!s) return;
    Record* c = FindAlive(child);
    if (!c || c == s) {
        Log::Warning("Only a live tween of the same manager, other than the sequence itself, can join a sequence");
        return;
    }
    if (c->St != State::Waiting || c->Parent != NoParent) {
        Log::Warning("A tween can join a sequence only before it begins and if it is in no other sequence");
        return;
    }
    // A span must be finite, or the sequence would have no end.
    if (c->Loops < 0) {
        Log::Warning("Endless loops inside a sequence play once");
        c->Loops = 1;
    }
    double place = placement == Placement::Append ? s->Duration
                   : placement == Placement::Join ? s->LastStart
                                                  : std::max(0.0, at);
    // The delay becomes part of the start. Appending a tween with a delay of 0.5 and a total of 1
    // to a sequence of length 2 puts it at 2.5 and makes the sequence 3.5 long.
    SequenceItem item{place + c->DelayLeft, c->Total(), c->Slot, -1};
    // Already counted in the item's start.
    c->DelayLeft = 0;
    c->Parent = s->Slot;
    // Makes the next step take the child out of the active list.
    _activeDirty = true;
    // Stored without the delay: in the example above, a tween joined next is placed at 2, not 2.5.
    s->LastStart = place;
    InsertItem(s->Items, item);
    s->Duration = std::max(s->Duration, item.Start + item.Span);
}

void TweenManager::AddCallback(const Sequence& seq, double at, bool append, std::function<void()> fn) {
    Record* s = EditableSequence(seq);
    if (!s) return;
    if (!fn) {
        Log::Warning("A sequence callback needs a function");
        return;
    }
    double place = append ? s->Duration : std::max(0.0, at);
    if (s->Callbacks.capacity() < SequenceCallbacksReserved) s->Callbacks.reserve(SequenceCallbacksReserved);
    s->Callbacks.push_back(std::move(fn));
    // An item with an index from 0 up is a callback and has no slot to follow. LastStart is left
    // alone, so Join still lines up with the last tween and not with the callback.
    InsertItem(s->Items, SequenceItem{place, 0, NoParent, int(s->Callbacks.size() - 1)});
    s->Duration = std::max(s->Duration, place);
}

// --- killing ------------------------------------------------------------------------------

TweenManager::Record& TweenManager::Root(Record& r) {
    // Climbs to the outermost sequence, the only one that is stepped and may be finished. The
    // climb ends because Nest lets no cycle form.
    Record* p = &r;
    while (p->Parent != NoParent) p = &At(p->Parent);
    return *p;
}

// Acts on the outermost sequence even when `r` is deep inside. To complete, it plays to the end
// through Goto, so a tween still waiting captures its start first and a sequence fires the
// callbacks on the way.
void TweenManager::Kill(Record& r, bool complete) {
    Record& root = Root(r);
    if (!root.Alive()) return;
    if (complete) {
        uint64_t serial = root.Serial;
        double end = root.Total();
        if (root.Loops < 0) {
            double d = root.Duration;
            // An endless tween stops at the end of its current loop: with a duration of 1 and 2.5
            // elapsed, at 3.
            end = d > 0 ? (std::floor(root.Elapsed / d) + 1) * d : 0;
        }
        root.DelayLeft = 0;
        root.Elapsed = end;
        Goto(root, end);
        // A callback on the way to the end may have killed it already.
        if (root.Serial != serial || !root.Alive()) return;
    }
    Finish(root, complete);
}

// Marks the record and the tweens below it dead but leaves them in the pool, so references further
// up the call stack stay usable until Step recycles them. The Alive test keeps a slot from
// entering _dying twice, which would free it twice.
void TweenManager::MarkDead(Record& r) {
    r.St = State::Dead;
    _dying.push_back(r.Slot);
    _activeDirty = true;
    for (const SequenceItem& item : r.Items)
        if (item.Callback < 0 && At(item.Slot).Alive()) MarkDead(At(item.Slot));
}

// Runs OnKill for the sequence first and then for its children. Each function is moved out before
// the call, so it runs once.
void TweenManager::RunKillCallbacks(Record& r) {
    if (r.OnKillFn) {
        auto fn = std::move(r.OnKillFn);
        fn();
    }
    for (size_t i = 0; i < r.Items.size(); ++i)
        if (r.Items[i].Callback < 0) RunKillCallbacks(At(r.Items[i].Slot));
}

void TweenManager::Finish(Record& r, bool completed) {
    // Dead before any callback runs, so a callback that kills it again does nothing.
    MarkDead(r);
    // Children's own OnComplete functions are not run here; Move runs them as the play head
    // reaches their ends.
    if (completed && r.OnCompleteFn) {
        auto fn = std::move(r.OnCompleteFn);
        fn();
    }
    RunKillCallbacks(r);
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // The count is fixed first, so tweens made by the callbacks survive. Entries stay in _active
    // until the next step, and a sequence counts as one however many tweens it holds.
    for (size_t i = 0, n = _active.size(); i < n; ++i) {
        Record& r = At(_active[i]);
        if (!r.Alive() || r.Parent != NoParent) continue;
        Kill(r, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::Targets(const Record& r, const void* target) const {
    if (r.Id == target) return true;
    // Looks through nested sequences too: one matching tween is enough to have the whole outer
    // sequence killed.
    for (const SequenceItem& item : r.Items)
        if (item.Callback < 0 && Targets(At(item.Slot), target)) return true;
    return false;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    // Value tweens start without a target, so a null one would match unrelated tweens.
    if (!target) return 0;
    int killed = 0;
    for (size_t i = 0, n = _active.size(); i < n; ++i) {
        Record& r = At(_active[i]);
        if (!r.Alive() || r.Parent != NoParent || !Targets(r, target)) continue;
        Kill(r, complete);
        ++killed;
    }
    return killed;
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (uint32_t slot : _active) {
        const Record& r = At(slot);
        // The list may still hold dead tweens and fresh children of sequences until the next step
        // cleans it, so its size is not the answer.
        if (r.Alive() && r.Parent == NoParent) ++count;
    }
    return count;
}

}  // namespace Engine
