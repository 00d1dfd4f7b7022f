#pragma once
#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace App {

// Mixes playing voices into interleaved stereo floats: gain, equal-power pan, pitch by
// linear-interpolation resampling, looping. It knows no device and no thread: the SDL
// backend runs it on the audio thread, tests run it directly. Every slot is made at
// construction, so nothing here allocates once built.
class VoiceMixer {
public:
    using VoiceId = Engine::AudioBackend::VoiceId;

    // The samples a voice reads; they must stay put while the voice plays.
    struct ClipView {
        const float* Samples = nullptr;
        size_t Frames = 0;
        int Channels = 1;
        int SampleRate = 44100;
    };

    // Gain changes glide over this many output frames so that a per-frame volume
    // update or a stop does not click.
    static constexpr int RampFrames = 128;

    explicit VoiceMixer(int outputRate = 44100, size_t maxVoices = 64);

    int OutputRate() const { return _outputRate; }
    void SetOutputRate(int rate) { _outputRate = rate > 0 ? rate : 44100; }

    // False when every slot is taken or the clip has nothing to play; the voice stays silent.
    // `fromFrame` starts it part-way in (a voice whose clip got its samples late).
    bool Start(VoiceId id, const ClipView& clip, const Engine::VoiceParams& params, double fromFrame = 0);
    // Fades out over RampFrames, then frees the slot.
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetParams(VoiceId id, const Engine::VoiceParams& params);
    void StopAll();

    // Overwrites `frames` stereo frames of `out` (2 floats each), clamped to -1..1.
    void Mix(float* out, size_t frames);

    size_t ActiveVoices() const;
    bool IsActive(VoiceId id) const { return Find(id) != nullptr; }
    // Read position in clip frames; -1 for a voice that is not there.
    double Position(VoiceId id) const;

    // Left and right gains of the equal-power pan law, for pan in -1..1.
    static void PanGains(float pan, float& left, float& right);

private:
    struct Voice {
        VoiceId Id = Engine::AudioBackend::NoVoice;
        ClipView Clip;
        double Position = 0;  // in clip frames
        double Step = 1;      // clip frames per output frame
        bool Loop = false;
        bool Paused = false;
        bool Stopping = false;
        float GainL = 0, GainR = 0;      // now
        float TargetL = 0, TargetR = 0;  // where the ramp goes
        float StepL = 0, StepR = 0;      // per output frame while ramping
        int RampLeft = 0;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Aim(Voice& v, const Engine::VoiceParams& params, bool immediately);
    void SetTarget(Voice& v, float left, float right, bool immediately);
    // Adds the voice into out; false once it has run out or faded away.
    bool Render(Voice& v, float* out, size_t frames);

    int _outputRate;
    std::vector<Voice> _voices;  // fixed size; Id NoVoice marks a free slot
};

}  // namespace App
