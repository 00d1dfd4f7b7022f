#pragma once
#include "engine/animation/IAnimationEventListener.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Component.h"

namespace Gameplay::View::Lumberjacks {

// Turns the character clips' hit events into the chop and cut signals the work actions count.
class LumberjackAnimationEventListener : public Engine::Component, public Engine::IAnimationEventListener {
public:
    // The event names the chop and cut clips raise at the moment of the hit.
    static constexpr const char* ChopHitEvent = "ChopHit";
    static constexpr const char* TruncateHitEvent = "TruncateHit";

    Engine::Rx::Observable<Engine::Rx::Unit> OnChopFinished() const { return _chopFinished.AsObservable(); }
    Engine::Rx::Observable<Engine::Rx::Unit> OnTruncateFinished() const { return _truncateFinished.AsObservable(); }

    void ChopAnimationFinished() { _chopFinished.OnNext({}); }
    void TruncateAnimationFinished() { _truncateFinished.OnNext({}); }

    void OnAnimationEvent(std::string_view name) override;

private:
    Engine::Rx::Subject<Engine::Rx::Unit> _chopFinished;
    Engine::Rx::Subject<Engine::Rx::Unit> _truncateFinished;
};

}  // namespace Gameplay::View::Lumberjacks
