/*
 * Turns the enabled and active state into life-cycle callbacks, with flags set before each
 * callback so that repeated or reentrant calls do not run it twice. GameObject drives awake,
 * enable, disable and destroy, while SetEnabled handles the component's own flag. Routines started
 * here are hosted by the component and end with it.
 */
#include "engine/scene/Component.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
Runtime& Component::GetRuntime() const { return _gameObject->GetRuntime(); }

bool Component::IsActiveAndEnabled() const {
    return !_destroyed && _enabled && _gameObject->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    // On an inactive object just the flag changes; GameObject::PropagateActive enables the
    // component later.
    if (!_gameObject->IsActiveInHierarchy()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::SetUsesUpdate(bool uses) {
    if (_usesUpdate == uses) return;
    if (_enabledCalled) GetRuntime().SetUpdating(*this, uses);
    _usesUpdate = uses;
}

uint64_t Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) return 0;
    return GetRuntime().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(uint64_t id) { GetRuntime().Routines().Stop(id); }

void Component::RunAwake() {
    if (_awoken) return;
    _awoken = true;
    Awake();
}

void Component::RunEnable() {
    if (_enabledCalled || _destroyed) return;
    _enabledCalled = true;
    GetRuntime().RegisterEnabled(*this);
    OnEnable();
}

void Component::RunDisable() {
    if (!_enabledCalled) return;
    _enabledCalled = false;
    GetRuntime().UnregisterEnabled(*this);
    OnDisable();
}

void Component::RunStart() {
    if (_started) return;
    _started = true;
    Start();
}

void Component::RunDestroy() {
    if (_destroyed) return;
    RunDisable();
    _destroyed = true;
    GetRuntime().ForgetStart(*this);
    // Must precede MarkDestroyed: StopAll compares against the host Ref, which reads as null
    // afterwards and would no longer match.
    GetRuntime().Routines().StopAll(this);
    if (_awoken) OnDestroy();
    _disposables.Dispose();
    MarkDestroyed();
}

}  // namespace Engine
