#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/scene/DataAsset.h"
#include "game/audio/AudioClipWithData.h"

#include <vector>

namespace Engine {
class AudioMixerGroup;
}

namespace Audio {

class AudioManager;

// A sound of the game: its clip variants and how a source plays them. One-shot sounds
// release their source once the clip has run; the others play until Stop().
class Sound : public Engine::DataAsset {
public:
    std::vector<AudioClipWithData> Clips;  // one is picked per play; never empty
    Engine::AudioMixerGroup* MixerGroup = nullptr;
    float SpatialBlend = 0;  // 0 flat, 1 fully positional
    Engine::AudioRolloffMode RolloffMode = Engine::AudioRolloffMode::Linear;
    float MaxDistance = 100;
    bool Loop = false;
    // Playback rate drawn per play from this range; 1..1 keeps every play at its recorded speed.
    float PitchMin = 1;
    float PitchMax = 1;

    // The source used, or null when nothing could play.
    Engine::AudioSource* Play(const Engine::Vector3& position = Engine::Vector3(0));
    void Stop();

    bool IsOneShot() const { return _oneShot; }
    void SetOneShot(bool oneShot) { _oneShot = oneShot; }
    AudioManager* GetAudioManager() const { return _audioManager; }
    void SetAudioManager(AudioManager* manager) { _audioManager = manager; }

private:
    bool _oneShot = true;
    AudioManager* _audioManager = nullptr;
};

}  // namespace Audio
