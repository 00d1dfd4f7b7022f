#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <string>

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Gameplay::UI {

// A pooled particle effect that follows a target and returns itself to the object pool once
// its time is up.
class ParticleEffect : public Engine::Component {
public:
    // `overrideDuration` above 0 replaces the particle system's own duration.
    explicit ParticleEffect(Engine::Ref<Engine::ParticleSystem> particleSystem = {}, float overrideDuration = -1);

    // A pooled effect: a particle system of `systemDuration` seconds and this component.
    static Engine::Prefab MakePrefab(std::string name, float systemDuration, float overrideDuration = -1);

    // Starts the particle system at the target's position plus `attachOffset` and keeps it
    // there every frame. A null or destroyed target leaves the effect where it last was.
    void Play(Engine::Transform* attachTarget, const Engine::Vector3& attachOffset);

    Engine::ParticleSystem* System() const { return _particleSystem.Get(); }
    // Game seconds until the effect returns to the pool; 0 while it is not playing.
    double TimeLeft() const { return _playing ? _timeLeft : 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Follow();

    Engine::Ref<Engine::ParticleSystem> _particleSystem;
    float _overrideDuration;
    Engine::Ref<Engine::GameObject> _attachTarget;  // the target's object; its transform is followed
    Engine::Vector3 _attachOffset{0, 0, 0};
    double _timeLeft = 0;
    bool _playing = false;
};

}  // namespace Gameplay::UI
