#pragma once
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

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

    // The source of the sound's latest play while that play still holds it (tests, console).
    Engine::AudioSource* SourceOf(const Sound& sound) const;

protected:
    void OnEnable() override;

private:
    struct Tracked {
        Engine::Ref<Engine::AudioSource> Source;
        uint64_t Lease = 0;
    };
    bool Holds(const Engine::GameObject* obj, uint64_t lease) const;
    void Release(const Engine::Ref<Engine::GameObject>& obj, uint64_t lease);
    Engine::AudioSource* Start(Sound& sound, const Engine::Vector3& position, uint64_t& lease,
                               const AudioClipWithData*& clip);

    std::unordered_map<const Sound*, Tracked> _audioSourcesMap;
    std::unordered_map<const Engine::GameObject*, uint64_t> _leases;  // pooled object -> its live play
    uint64_t _nextLease = 1;
    // Timers hold it weakly: one firing after the manager is gone does nothing.
    std::shared_ptr<char> _anchor = std::make_shared<char>();
};

}  // namespace Audio
