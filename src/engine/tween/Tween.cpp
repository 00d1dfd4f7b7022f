/*
 * Forwards the calls on a handle to the record its manager keeps. The record is looked up anew on
 * each call, so a handle whose tween has ended changes nothing and still returns itself for
 * chaining. Setters only store into the record; TweenManager acts on it when it next plays the
 * tween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

using TweenDetail::NoParent;
using TweenDetail::State;

TweenDetail::TweenRecord* Tween::Record() const {
    // The life token is tested before _manager is followed, because the pointer dangles once the
    // manager is gone.
    if (!_manager || _life.expired()) return nullptr;
    return _manager->FindAlive(*this);
}

bool Tween::IsActive() const { return Record() != nullptr; }

void Tween::Kill(bool complete) {
    if (auto* r = Record()) _manager->Kill(*r, complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Record()) {
        r->EaseType = ease;
        r->UseCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    auto* r = Record();
    if (!r) return *this;
    // A curve without keys evaluates to 0, which would hold the tween at its start.
    if (curve.Keys().empty()) {
        Log::Warning("A tween ease curve needs at least one key; the ease is unchanged");
        return *this;
    }
    r->Curve.AssignFrom(curve);
    r->UseCurve = true;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto* r = Record();
    if (!r) return *this;
    // The sequence took the tween's total length as a fixed span when it was added.
    if (r->Parent != NoParent) {
        Log::Warning("Loops of a tween inside a sequence are fixed when it is added");
        return *this;
    }
    r->Loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    r->Loop = type;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    auto* r = Record();
    if (!r) return *this;
    // Joining a sequence adds the delay to the item's start, so a later change would have no place
    // to go.
    if (r->St != State::Waiting || r->Parent != NoParent) {
        Log::Warning("A tween's delay can only be set before it begins and outside sequences");
        return *this;
    }
    r->DelayLeft = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(TimeKind kind) {
    // Has no effect inside a sequence: Step reads the kind of the outermost tween only.
    if (auto* r = Record()) r->Time = kind;
    return *this;
}

Tween& Tween::SetLink(Object& owner) {
    if (auto* r = Record()) {
        // Replaces the link to its game object that a transform tween gets when made.
        r->Link = Ref<Object>(&owner);
        r->HasLink = true;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* r = Record()) r->Id = target;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* r = Record()) r->OnCompleteFn = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* r = Record()) r->OnUpdateFn = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto* r = Record()) r->OnKillFn = std::move(fn);
    return *this;
}

double Tween::Duration() const {
    auto* r = Record();
    return r ? r->Duration : 0;
}

}  // namespace Engine
