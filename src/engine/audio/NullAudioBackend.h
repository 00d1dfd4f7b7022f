#pragma once
#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Makes no sound but keeps time like a real device: playing voices advance by the
// frame's unscaled time times their pitch, loop or run out at their clip's length.
// Headless runs and tests use it; it allocates nothing once its voice list has grown.
class NullAudioBackend final : public AudioBackend {
public:
    NullAudioBackend() { _voices.reserve(64); }

    VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params) override;
    void StopVoice(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Advance(double unscaledDelta) override;
    bool IsPlaying(VoiceId voice) const override;
    double Time(VoiceId voice) const override;

    // For tests and the console: the voices alive and the last parameters of one.
    size_t VoiceCount() const { return _voices.size(); }
    const VoiceParams* Params(VoiceId voice) const;

private:
    struct Voice {
        VoiceId Id;
        double Length;
        double Time;
        VoiceParams Params;
        bool Paused;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
};

}  // namespace Engine
