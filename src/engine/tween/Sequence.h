#pragma once
#include "engine/tween/Tween.h"

namespace Engine {

// Tweens and callbacks on one timeline, played as one tween: it has loops, a delay, a time
// kind and callbacks of its own, but no ease (its tweens keep theirs). Build it in the frame
// it is made: once it has begun, or sits inside another sequence, it no longer changes.
// A tween can join one sequence, and only before it has begun; its delay shifts its place.
// Callbacks fire each time the play head crosses them, backwards too in a yoyo loop.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the last tween appended, joined or inserted.
    Sequence& Join(const Tween& tween);
    // At `at` seconds.
    Sequence& Insert(double at, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(double at, std::function<void()> fn);

private:
    friend class TweenManager;
    using Tween::Tween;
};

}  // namespace Engine
