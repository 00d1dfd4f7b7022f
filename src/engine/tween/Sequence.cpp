/*
 * Forwards timeline edits to the manager, which holds the records and decides whether a sequence
 * may still change. Each method resolves the handle through Record first, so a dead handle never
 * touches the manager, and returns itself for chaining either way.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

Sequence& Sequence::Append(const Tween& tween) {
    if (Record()) _manager->Nest(*this, tween, TweenManager::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Record()) _manager->Nest(*this, tween, TweenManager::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
    if (Record()) _manager->Nest(*this, tween, TweenManager::Placement::Insert, at);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (!Record()) return *this;
    // Adds empty time without an item, so LastStart stays and a following Join still lines up with
    // the last tween.
    if (auto* s = _manager->EditableSequence(*this)) s->Duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (Record()) _manager->AddCallback(*this, 0, true, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
    if (Record()) _manager->AddCallback(*this, at, false, std::move(fn));
    return *this;
}

}  // namespace Engine
