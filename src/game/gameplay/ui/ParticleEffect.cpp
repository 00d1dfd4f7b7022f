/*
 * Runs a pooled particle effect from Play until its time is up. Play records the target, picks the
 * duration and starts the particles; Update then moves the effect and counts down in game seconds,
 * and at zero releases the object to the pool. OnDisable clears the run, so each use has to begin
 * with Play.
 */
#include "game/gameplay/ui/ParticleEffect.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Gameplay::UI {

ParticleEffect::ParticleEffect(Engine::Ref<Engine::ParticleSystem> particleSystem, float overrideDuration)
    : _particleSystem(std::move(particleSystem)), _overrideDuration(overrideDuration) {
    _usesUpdate = true;
}

Engine::Prefab ParticleEffect::MakePrefab(std::string name, float systemDuration, float overrideDuration) {
    return {std::move(name), [systemDuration, overrideDuration](Engine::GameObject& obj) {
                auto& system = obj.AddComponent<Engine::ParticleSystem>();
                system.Duration = systemDuration;
                obj.AddComponent<ParticleEffect>(Engine::Ref<Engine::ParticleSystem>(system), overrideDuration);
            }};
}

void ParticleEffect::Awake() {
    if (!_particleSystem) _particleSystem = GetGameObject().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void ParticleEffect::Play(Engine::Transform* attachTarget, const Engine::Vector3& attachOffset) {
    _attachTarget = attachTarget ? Engine::Ref<Engine::GameObject>(attachTarget->GetGameObject()) : nullptr;
    _attachOffset = attachOffset;
    Engine::ParticleSystem* system = _particleSystem.Get();
    // An override above 0 wins: with an override of 1.5 and a system of 3 seconds the effect lasts
    // 1.5; with the default of -1 it lasts 3. With neither, the time is 0 and the next Update
    // releases the object.
    if (_overrideDuration > 0)
        _timeLeft = _overrideDuration;
    else if (system)
        _timeLeft = system->Duration;
    else
        _timeLeft = 0;
    if (system)
        system->Play();
    else
        Engine::Log::Error("ParticleEffect - \"{}\" has no particle system", GetGameObject().Name());
    _playing = true;
    Follow();
}

void ParticleEffect::Update() {
    if (!_playing) return;
    Follow();
    _timeLeft -= GetRuntime().GetTime().DeltaTime;
    if (_timeLeft <= 0) {
        // Cleared before the release, which comes last because the object belongs to the pool from
        // then on.
        _playing = false;
        GetRuntime().Pool().Release(GetGameObject());
    }
}

void ParticleEffect::OnDisable() {
    // Returned or hidden early: the next Play starts a fresh run.
    _playing = false;
    _attachTarget.Reset();
}

void ParticleEffect::Follow() {
    if (Engine::GameObject* target = _attachTarget.Get())
        GetTransform().SetPosition(target->GetTransform().Position() + _attachOffset);
}

}  // namespace Gameplay::UI
