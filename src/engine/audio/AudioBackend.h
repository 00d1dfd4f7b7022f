#pragma once
#include <cstdint>

namespace Engine {

class AudioClip;

// What a voice sounds like this frame.
struct VoiceParams {
    float Gain = 1;   // linear, after volume, mixer and distance
    float Pan = 0;    // -1 left .. 1 right
    float Pitch = 1;  // playback rate
    bool Loop = false;
};

// Plays clips on voices. The audio system starts and stops voices, sets their
// parameters once a frame and then advances the backend by the frame's unscaled time.
class AudioBackend {
public:
    using VoiceId = uint32_t;
    static constexpr VoiceId NoVoice = 0;

    virtual ~AudioBackend() = default;

    // The clip must outlive the voice.
    virtual VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Advance(double unscaledDelta) = 0;

    // False once a voice is stopped or a non-looping one has run to its clip's end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is gone.
    virtual double Time(VoiceId voice) const = 0;
};

}  // namespace Engine
