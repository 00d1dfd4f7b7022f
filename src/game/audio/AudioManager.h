#pragma once
#include "engine/core/Math.h"
#include "engine/reactive/Scheduler.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class AudioMixer;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Audio {

class Sound;
struct AudioClipWithData;

// Plays sounds on audio sources taken from the object pool. Each play leases its source;
// a release only goes through while the lease is still the one the source holds, so a
// late timer or a second Stop never returns a source that already serves another play.
class AudioManager : public Engine::DataAsset {
public:
    // The default template is an object with one audio source.
    AudioManager();
    // Cancels the release timers still pending, which point at this manager.
    ~AudioManager() override;

    Engine::Prefab AudioSourceTemplate;
    // The mixer the sounds' groups belong to; made the audio system's mixer when it has none.
    Engine::AudioMixer* Mixer = nullptr;

    // Plays and releases the source once the chosen clip has run (game time).
    Engine::AudioSource* PlayOneShot(Sound& sound, const Engine::Vector3& position);
    // Plays until Stop(sound); the source becomes the sound's tracked one.
    Engine::AudioSource* Play(Sound& sound, const Engine::Vector3& position);
    void Stop(Sound& sound);
    // Picks a clip at random and copies the sound's settings onto the source; the clip picked.
    const AudioClipWithData& SetupAudioSource(Engine::AudioSource& source, const Sound& sound);

    // The lease of the play that now holds `source` (0 when none does). A caller that keeps
    // it can stop its own play later, even after the sound has been played again elsewhere.
    uint64_t LeaseOf(const Engine::AudioSource* source) const;
    // Stops and releases the play with this lease; one already over changes nothing.
    void StopPlay(uint64_t lease);

    // The source of the sound's latest play while that play still holds it (tests, console).
    Engine::AudioSource* SourceOf(const Sound& sound) const;

protected:
    void OnEnable() override;

private:
    struct Tracked {
        Engine::Ref<Engine::AudioSource> Source;
        uint64_t Lease = 0;
    };
    // A live play: the pooled object it holds and, for a one-shot, the timer releasing it.
    struct Lease {
        Engine::Ref<Engine::GameObject> Object;
        uint64_t Id = 0;
        Engine::Rx::Scheduler::TimerId Timer = 0;
        std::weak_ptr<Engine::Rx::Scheduler> TimerScheduler;
    };
    static constexpr size_t NoLease = static_cast<size_t>(-1);
    size_t FindLease(const Engine::GameObject* obj) const;  // NoLease when none
    // Drops the lease, cancelling its timer; the object stays where it is.
    void DropLease(size_t index);
    bool Holds(const Engine::GameObject* obj, uint64_t lease) const;
    void Release(const Engine::Ref<Engine::GameObject>& obj, uint64_t lease);
    void ReleaseOnTimer(uint64_t lease);
    Engine::AudioSource* Start(Sound& sound, const Engine::Vector3& position, uint64_t& lease,
                               const AudioClipWithData*& clip);

    // The latest play of each sound. Flat, with room for every sound of the game: the first play
    // of a sound adds no node. A sound's entry stays once made.
    std::vector<std::pair<const Sound*, Tracked>> _latestPlays;
    Tracked* LatestPlay(const Sound& sound);
    const Tracked* LatestPlay(const Sound& sound) const;
    // Flat and reused: a play adds no node. Few plays are live at once, so a scan is cheap.
    std::vector<Lease> _leases;
    uint64_t _nextLease = 1;
};

}  // namespace Audio
