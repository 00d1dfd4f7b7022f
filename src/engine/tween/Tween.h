#pragma once
#include "engine/core/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

#include <memory>
#include <cstdint>
#include <functional>

namespace Engine {

class Object;
class TweenManager;
namespace TweenDetail {
struct TweenRecord;
}

// A handle to a running tween. Cheap to copy; reads as dead once the tween has finished
// or been killed, or its manager is gone, and every call on a dead handle does nothing.
// Settings return the handle for chaining:
//   manager.DoMove(t, to, 0.4).SetEase(Ease::OutBack).OnComplete([] { ... });
// A tween begins (captures its start values) on the first step after its delay; set it up
// in the frame it is made. A tween inside a sequence is played by the sequence: killing it
// kills the whole sequence, its loops and delay are fixed when it is added, and it runs on
// the sequence's clock.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Stops the tween. With `complete` it first jumps to its end (for endless loops, the end
    // of the current loop) and runs OnComplete.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    // The curve's keys span times 0..1; its value is the progress.
    Tween& SetEase(const AnimationCurve& curve);
    // `count` plays in all; -1 loops forever. 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds before the tween begins; only before it has begun.
    Tween& SetDelay(double seconds);
    // Game time (scaled, the default) or real time (unscaled).
    Tween& SetUpdate(TimeKind kind);
    // Ties the tween to an object's life: once the object is destroyed the tween is killed
    // without touching its target again. Transform tweens are tied to their object already.
    Tween& SetLink(Object& owner);
    // An identity for TweenManager::KillTweensOf; transform tweens use their transform.
    Tween& SetTarget(const void* target);

    // OnKill runs once when the tween goes away for any reason: completed, killed, or its
    // linked object destroyed. After a completion it runs after OnComplete.
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // One loop, in seconds; 0 for a dead handle.
    double Duration() const;

    bool operator==(const Tween& other) const {
        return _manager == other._manager && _slot == other._slot && _serial == other._serial;
    }

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::weak_ptr<const char> life, uint32_t slot, uint64_t serial)
        : _manager(manager), _life(std::move(life)), _slot(slot), _serial(serial) {}
    // The live record, or null.
    TweenDetail::TweenRecord* Record() const;

    TweenManager* _manager = nullptr;
    // Expires with the manager, so a handle that outlives it reads as dead, even when a new
    // manager is made at the same address.
    std::weak_ptr<const char> _life;
    uint32_t _slot = 0;
    uint64_t _serial = 0;
};

}  // namespace Engine
