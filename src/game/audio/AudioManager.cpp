#include "game/audio/AudioManager.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/Sound.h"

namespace Audio {

AudioManager::AudioManager() {
    AudioSourceTemplate.Name = "PooledAudioSource";
    AudioSourceTemplate.Build = [](Engine::GameObject& obj) { obj.AddComponent<Engine::AudioSource>(); };
}

void AudioManager::OnEnable() {
    Engine::AudioSystem* system = Engine::AudioSystem::Current();
    if (Mixer && system && !system->Mixer()) system->SetMixer(Mixer);
}

const AudioClipWithData& AudioManager::SetupAudioSource(Engine::AudioSource& source, const Sound& sound) {
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    const AudioClipWithData& clip = sound.Clips[size_t(random.Range(0, int(sound.Clips.size())))];
    source.Clip = clip.Clip;
    source.Volume = clip.Volume;
    // A fixed pitch draws nothing, so sounds without a range leave the shared sequence alone.
    source.Pitch = sound.PitchMax > sound.PitchMin ? random.Range(sound.PitchMin, sound.PitchMax) : sound.PitchMin;
    source.OutputAudioMixerGroup = sound.MixerGroup;
    source.SpatialBlend = sound.SpatialBlend;
    source.RolloffMode = sound.RolloffMode;
    source.MaxDistance = sound.MaxDistance;
    source.Loop = sound.Loop;
    return clip;
}

Engine::AudioSource* AudioManager::Start(Sound& sound, const Engine::Vector3& position, uint64_t& lease,
                                         const AudioClipWithData*& clip) {
    if (sound.Clips.empty()) {
        Engine::Log::Error("Sound \"{}\" has no clips to play", sound.Name());
        return nullptr;
    }
    Engine::ObjectPool& pool = Engine::Runtime::Current().Pool();
    Engine::GameObject& obj = pool.Take(AudioSourceTemplate, position, Engine::Quaternion(1, 0, 0, 0));
    auto* source = obj.GetComponent<Engine::AudioSource>();
    if (!source) {
        Engine::Log::Error("The audio source template \"{}\" has no audio source", AudioSourceTemplate.Name);
        pool.Release(obj);
        return nullptr;
    }
    clip = &SetupAudioSource(*source, sound);
    source->Play();
    lease = _nextLease++;
    _leases[&obj] = lease;
    _audioSourcesMap[&sound] = Tracked{Engine::Ref<Engine::AudioSource>(source), lease};
    return source;
}

Engine::AudioSource* AudioManager::Play(Sound& sound, const Engine::Vector3& position) {
    uint64_t lease = 0;
    const AudioClipWithData* clip = nullptr;
    return Start(sound, position, lease, clip);
}

Engine::AudioSource* AudioManager::PlayOneShot(Sound& sound, const Engine::Vector3& position) {
    uint64_t lease = 0;
    const AudioClipWithData* clip = nullptr;
    Engine::AudioSource* source = Start(sound, position, lease, clip);
    if (!source) return nullptr;
    double length = clip->Clip ? clip->Clip->Length() : 0;
    // A slowed play runs longer than its clip; release it when it has really run.
    if (source->Pitch > 0) length /= source->Pitch;
    Engine::Ref<Engine::GameObject> obj(source->GetGameObject());
    std::weak_ptr<char> alive = _anchor;
    Engine::Runtime::Current().GetScheduler().Schedule(Engine::TimeKind::Game, length, 0, [this, alive, obj, lease] {
        if (!alive.expired()) Release(obj, lease);
    });
    return source;
}

void AudioManager::Stop(Sound& sound) {
    auto it = _audioSourcesMap.find(&sound);
    if (it == _audioSourcesMap.end()) {
        Engine::Log::Error("Sound requested to be stopped not found \"{}\"", sound.Name());
        return;
    }
    // The entry stays; a later Stop finds its lease gone and leaves the source alone.
    Engine::AudioSource* source = it->second.Source.Get();
    if (!source || !Holds(&source->GetGameObject(), it->second.Lease)) return;
    source->Stop();
    Release(Engine::Ref<Engine::GameObject>(source->GetGameObject()), it->second.Lease);
}

Engine::AudioSource* AudioManager::SourceOf(const Sound& sound) const {
    auto it = _audioSourcesMap.find(&sound);
    if (it == _audioSourcesMap.end()) return nullptr;
    Engine::AudioSource* source = it->second.Source.Get();
    return source && Holds(&source->GetGameObject(), it->second.Lease) ? source : nullptr;
}

bool AudioManager::Holds(const Engine::GameObject* obj, uint64_t lease) const {
    auto it = _leases.find(obj);
    return it != _leases.end() && it->second == lease;
}

void AudioManager::Release(const Engine::Ref<Engine::GameObject>& obj, uint64_t lease) {
    Engine::GameObject* o = obj.Get();
    if (!o || !Holds(o, lease)) return;
    _leases.erase(o);
    Engine::Runtime::Current().Pool().Release(*o);
}

}  // namespace Audio
