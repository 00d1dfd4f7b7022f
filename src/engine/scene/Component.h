#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Transform;
class Runtime;

// A behaviour attached to a scene object. Life cycle: Awake when created (on an active
// object), OnEnable/OnDisable with the enabled and active state, Start before the first
// Update, Update and LateUpdate each frame for those that ask, OnDestroy at the end.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    // Starts a step routine hosted by this component; it stops with the component.
    uint64_t StartRoutine(Routine routine);
    void StopRoutine(uint64_t id);

    // Subscriptions that end when this component is destroyed.
    Rx::CompositeDisposable& Disposables() { return _disposables; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Turns Update on or off for the rest of the component's life: one with nothing to do
    // for long stretches (a hidden display) leaves the frame loop meanwhile.
    void SetUsesUpdate(bool uses);

    // Set in the constructor of components that need per-frame steps.
    bool _usesUpdate = false;
    bool _usesLateUpdate = false;

private:
    friend class GameObject;
    friend class Runtime;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();

    GameObject* _gameObject = nullptr;
    Rx::CompositeDisposable _disposables;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
};

}  // namespace Engine
