#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

enum class AudioRolloffMode {
    Logarithmic,  // inverse distance past MinDistance, held from MaxDistance on
    Linear,       // full at MinDistance, silent at MaxDistance
};

// Plays a clip from its object's position through the current audio system. Disabling
// the source (or releasing its object to a pool) stops it.
class AudioSource : public Component {
public:
    const AudioClip* Clip = nullptr;  // must outlive the source's playback
    float Volume = 1;                 // 0..1
    float Pitch = 1;
    bool Loop = false;
    float SpatialBlend = 0;  // 0 flat, 1 fully positional
    AudioRolloffMode RolloffMode = AudioRolloffMode::Logarithmic;
    float MinDistance = 1;
    float MaxDistance = 500;
    AudioMixerGroup* OutputAudioMixerGroup = nullptr;  // null: straight to the output

    // From the start of the clip, also when playing already. Needs an enabled source,
    // a clip and a current audio system; otherwise nothing plays.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _voice != AudioBackend::NoVoice && !_paused; }
    bool IsPaused() const { return _voice != AudioBackend::NoVoice && _paused; }
    // Seconds into the clip; 0 when stopped.
    double Time() const;

    // As the audio system last set them.
    float EffectiveGain() const { return _gain; }
    float EffectivePan() const { return _pan; }
    // The backend's voice while playing or paused (tests, the console).
    AudioBackend::VoiceId Voice() const { return _voice; }

protected:
    void OnDisable() override { Stop(); }

private:
    friend class AudioSystem;
    AudioSystem* _system = nullptr;
    AudioBackend::VoiceId _voice = AudioBackend::NoVoice;
    bool _paused = false;
    float _gain = 0;
    float _pan = 0;
};

}  // namespace Engine
