/*
 * Plays sounds on pooled audio sources and gives each source back when its play ends. Start takes
 * and sets up a source, then records the play twice: as a lease on the pooled object and as the
 * sound's latest play. PlayOneShot adds a timer that ends the play through ReleaseOnTimer, while
 * Stop goes by the latest play and StopPlay by lease id. Each of these drops the lease before the
 * object returns to the pool, and ids only count up, so a stale id matches nothing.
 */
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
    _leases.reserve(32);
    _latestPlays.reserve(64);
}

AudioManager::Tracked* AudioManager::LatestPlay(const Sound& sound) {
    for (auto& [s, tracked] : _latestPlays)
        if (s == &sound) return &tracked;
    return nullptr;
}

const AudioManager::Tracked* AudioManager::LatestPlay(const Sound& sound) const {
    return const_cast<AudioManager*>(this)->LatestPlay(sound);
}

AudioManager::~AudioManager() {
    // The timer callbacks hold a bare pointer to this manager. If the scheduler is already gone,
    // the lock fails and there is nothing to cancel.
    for (const Lease& l : _leases)
        if (l.Timer)
            if (auto scheduler = l.TimerScheduler.lock()) scheduler->Cancel(l.Timer);
}

void AudioManager::OnEnable() {
    Engine::AudioSystem* system = &GetRuntime().Audio();
    if (Mixer && system && !system->Mixer()) system->SetMixer(Mixer);
}

const AudioClipWithData& AudioManager::SetupAudioSource(Engine::AudioSource& source, const Sound& sound) {
    Engine::Random& random = source.GetRuntime().GetRandom();
    // Needs at least one clip. Start checks this before calling; a direct caller has to do the
    // same. The returned reference points into sound.Clips, so it lasts only while that vector is
    // unchanged.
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
    // The sound's runtime: a sound plays in the world that holds it.
    Engine::ObjectPool& pool = sound.GetRuntime().Pool();
    Engine::GameObject& obj = pool.Take(AudioSourceTemplate, position, Engine::Quaternion(1, 0, 0, 0));
    auto* source = obj.GetComponent<Engine::AudioSource>();
    if (!source) {
        Engine::Log::Error("The audio source template \"{}\" has no audio source", AudioSourceTemplate.Name);
        // No lease exists yet at this point, so the object goes straight back to the pool.
        pool.Release(obj);
        return nullptr;
    }
    clip = &SetupAudioSource(*source, sound);
    source->Play();
    // Ids start at 1, which leaves 0 free to mean "no lease".
    lease = _nextLease++;
    // Leases of destroyed objects, or one the pool handed back without a release, are over.
    for (size_t i = _leases.size(); i-- > 0;) {
        // Walking backwards matters because DropLease fills the gap with the last entry. Of four
        // leases, dropping index 1 moves entry 3 there, and entry 3 has already been checked.
        const Engine::GameObject* held = _leases[i].Object.Get();
        if (!held || held == &obj) DropLease(i);
    }
    _leases.push_back(Lease{Engine::Ref<Engine::GameObject>(obj), lease, 0, {}});
    Tracked played{Engine::Ref<Engine::AudioSource>(source), lease};
    // Overwriting loses sight of an earlier play of the same sound that is still running. Stop no
    // longer reaches that one; StopPlay with its lease does.
    if (Tracked* latest = LatestPlay(sound)) *latest = played;
    else _latestPlays.emplace_back(&sound, played);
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
    // A variant without a clip waits 0. A length of 3 waits 2 at pitch 1.5 and 6 at pitch 0.5; a
    // pitch of zero or below leaves the length undivided.
    double length = clip->Clip ? clip->Clip->Length() : 0;
    // A slowed play runs longer than its clip; release it when it has really run.
    if (source->Pitch > 0) length /= source->Pitch;
    // Two words fit std::function without allocating; the destructor cancels the timer.
    Engine::Rx::Scheduler& scheduler = source->GetRuntime().GetScheduler();
    Engine::Rx::Scheduler::TimerId timer =
        scheduler.Schedule(Engine::TimeKind::Game, length, 0, [this, lease] { ReleaseOnTimer(lease); });
    Lease& entry = _leases[FindLease(&source->GetGameObject())];
    // Kept in the lease so that DropLease can cancel the timer when the play ends early.
    entry.Timer = timer;
    entry.TimerScheduler = scheduler.WeakHandle();
    return source;
}

void AudioManager::Stop(Sound& sound) {
    const Tracked* latest = LatestPlay(sound);
    if (!latest) {
        Engine::Log::Error("Sound requested to be stopped not found \"{}\"", sound.Name());
        return;
    }
    // The entry stays; a later Stop finds its lease gone and leaves the source alone.
    Engine::AudioSource* source = latest->Source.Get();
    if (!source || !Holds(&source->GetGameObject(), latest->Lease)) return;
    source->Stop();
    Release(Engine::Ref<Engine::GameObject>(source->GetGameObject()), latest->Lease);
}

uint64_t AudioManager::LeaseOf(const Engine::AudioSource* source) const {
    size_t i = source ? FindLease(&source->GetGameObject()) : NoLease;
    return i == NoLease ? 0 : _leases[i].Id;
}

void AudioManager::StopPlay(uint64_t lease) {
    if (lease == 0) return;
    for (size_t i = 0; i < _leases.size(); ++i) {
        if (_leases[i].Id != lease) continue;
        Engine::GameObject* o = _leases[i].Object.Get();
        if (auto* source = o ? o->GetComponent<Engine::AudioSource>() : nullptr) source->Stop();
        // The object pointer was read first, since this call overwrites or removes the entry. A
        // lease whose object has been destroyed is still dropped.
        DropLease(i);
        if (o) o->GetRuntime().Pool().Release(*o);
        return;
    }
}

Engine::AudioSource* AudioManager::SourceOf(const Sound& sound) const {
    const Tracked* latest = LatestPlay(sound);
    if (!latest) return nullptr;
    Engine::AudioSource* source = latest->Source.Get();
    return source && Holds(&source->GetGameObject(), latest->Lease) ? source : nullptr;
}

// The null check is needed: a lease whose object was destroyed also yields null and would match.
// Start clears older leases on an object, so at most one entry fits.
size_t AudioManager::FindLease(const Engine::GameObject* obj) const {
    if (obj)
        for (size_t i = 0; i < _leases.size(); ++i)
            if (_leases[i].Object.Get() == obj) return i;
    return NoLease;
}

void AudioManager::DropLease(size_t index) {
    Lease& l = _leases[index];
    if (l.Timer)
        if (auto scheduler = l.TimerScheduler.lock()) scheduler->Cancel(l.Timer);
    // Swap-and-pop, so order is not kept, and indexes or references into _leases must not be
    // reused after this call. The test avoids moving the last entry onto itself.
    if (index + 1 != _leases.size()) l = std::move(_leases.back());
    _leases.pop_back();
}

// Finding the object is not enough, because the pool reuses it: if play 5 has ended and play 9 now
// has the same object, a request for lease 5 fails here.
bool AudioManager::Holds(const Engine::GameObject* obj, uint64_t lease) const {
    size_t i = FindLease(obj);
    return i != NoLease && _leases[i].Id == lease;
}

void AudioManager::Release(const Engine::Ref<Engine::GameObject>& obj, uint64_t lease) {
    Engine::GameObject* o = obj.Get();
    if (!o || !Holds(o, lease)) return;
    DropLease(FindLease(o));
    o->GetRuntime().Pool().Release(*o);
}

void AudioManager::ReleaseOnTimer(uint64_t lease) {
    // Searched by id, since the timer carries nothing else; if the play is already over, no entry
    // matches and nothing happens.
    for (size_t i = 0; i < _leases.size(); ++i) {
        if (_leases[i].Id != lease) continue;
        _leases[i].Timer = 0;  // firing now: nothing left to cancel
        Engine::GameObject* o = _leases[i].Object.Get();
        DropLease(i);
        if (o) o->GetRuntime().Pool().Release(*o);
        return;
    }
}

}  // namespace Audio
