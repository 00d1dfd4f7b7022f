/*
 * Resamples voices from a fixed set of slots and adds them into a stereo buffer. Start claims a
 * slot and Aim turns the parameters into a step through the clip and two target gains, which
 * SetTarget sets at once or ramps towards. Mix renders each voice that is not paused and frees its
 * slot when Render reports the end. There is no locking, so calls on one mixer must not overlap.
 */
#include "app/desktop/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace App {
namespace {
constexpr float QuarterPi = 0.78539816339744831f;
constexpr float Sqrt2 = 1.41421356237309505f;
}  // namespace

VoiceMixer::VoiceMixer(int outputRate, size_t maxVoices) : _voices(std::max<size_t>(maxVoices, 1)) {
    SetOutputRate(outputRate);
}

void VoiceMixer::PanGains(float pan, float& left, float& right) {
    // clamp would let NaN through, so an invalid pan becomes the middle.
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // The squares of the two gains add up to 1, which keeps the loudness even across the pan: the
    // middle gives about 0.707 on both sides.
    float angle = (p + 1) * QuarterPi;  // 0 hard left, pi/2 hard right
    left = std::cos(angle);
    right = std::sin(angle);
}

bool VoiceMixer::Start(VoiceId id, const ClipView& clip, const Engine::VoiceParams& params, double fromFrame) {
    if (id == Engine::AudioBackend::NoVoice || !clip.Samples || clip.Frames == 0 || clip.Channels <= 0) return false;
    // An id that is already playing restarts in its own slot, so no id ever holds two.
    Voice* slot = Find(id);
    if (!slot)
        for (Voice& v : _voices)
            if (v.Id == Engine::AudioBackend::NoVoice) {
                slot = &v;
                break;
            }
    if (!slot) return false;
    *slot = Voice{};
    slot->Id = id;
    slot->Clip = clip;
    if (slot->Clip.SampleRate <= 0) slot->Clip.SampleRate = 44100;
    if (std::isfinite(fromFrame) && fromFrame > 0) slot->Position = fromFrame;
    Aim(*slot, params, true);
    return true;
}

void VoiceMixer::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return;
    // Mix skips paused voices, so a fade would never advance and the slot would stay taken.
    if (v->Paused) {
        v->Id = Engine::AudioBackend::NoVoice;  // silent already: nothing to fade
        return;
    }
    v->Stopping = true;
    SetTarget(*v, 0, 0, false);
}

void VoiceMixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->Paused = paused;
}

void VoiceMixer::SetParams(VoiceId id, const Engine::VoiceParams& params) {
    Voice* v = Find(id);
    // New parameters would replace the fade's target of 0, and the voice would be cut off while
    // still loud.
    if (v && !v->Stopping) Aim(*v, params, false);
}

// Cuts every voice at once, without the fade of Stop.
void VoiceMixer::StopAll() {
    for (Voice& v : _voices) v.Id = Engine::AudioBackend::NoVoice;
}

void VoiceMixer::Aim(Voice& v, const Engine::VoiceParams& params, bool immediately) {
    float gain = std::isfinite(params.Gain) ? std::clamp(params.Gain, 0.0f, 4.0f) : 0.0f;
    float left, right;
    PanGains(params.Pan, left, right);
    if (v.Clip.Channels >= 2) {
        // A stereo clip is balanced: unchanged in the middle, one side fading as it pans.
        left = std::min(1.0f, left * Sqrt2);
        right = std::min(1.0f, right * Sqrt2);
    }
    // A pitch that is invalid or not above 0 gives a step of 0: the voice stands still on one
    // sample and keeps its slot.
    float pitch = std::isfinite(params.Pitch) && params.Pitch > 0 ? params.Pitch : 0.0f;
    // A 22050 Hz clip at pitch 2 on a 44100 Hz output advances 1 clip frame per output frame.
    v.Step = double(pitch) * v.Clip.SampleRate / _outputRate;
    v.Loop = params.Loop;
    SetTarget(v, gain * left, gain * right, immediately);
}

void VoiceMixer::SetTarget(Voice& v, float left, float right, bool immediately) {
    v.TargetL = left;
    v.TargetR = right;
    // Unchanged gains need no ramp. A voice stopped at zero gain also comes here, and Render then
    // ends it after one frame.
    if (immediately || (left == v.GainL && right == v.GainR)) {
        v.GainL = left;
        v.GainR = right;
        v.RampLeft = 0;
        return;
    }
    // The ramp starts from the present gain, so a new target in the middle of one causes no jump.
    // From 0 to 1 the step is 1/128.
    v.StepL = (left - v.GainL) / RampFrames;
    v.StepR = (right - v.GainR) / RampFrames;
    v.RampLeft = RampFrames;
}

void VoiceMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : _voices) {
        if (v.Id == Engine::AudioBackend::NoVoice || v.Paused) continue;
        if (!Render(v, out, frames)) v.Id = Engine::AudioBackend::NoVoice;
    }
    // Clamped after all voices are added, so loud ones can still cancel each other out.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool VoiceMixer::Render(Voice& v, float* out, size_t frames) {
    const float* s = v.Clip.Samples;
    const size_t length = v.Clip.Frames;
    const size_t stride = size_t(v.Clip.Channels);
    const bool stereo = stride >= 2;
    const double end = double(length);
    for (size_t f = 0; f < frames; ++f) {
        if (v.Position >= end) {
            if (!v.Loop) return false;
            // A large step may pass the end several times: position 250.5 in a clip of 100 frames
            // becomes 50.5.
            v.Position = std::fmod(v.Position, end);
        }
        size_t i = size_t(v.Position);
        float frac = float(v.Position - double(i));
        // The frame after the last is the first again on a loop; a one-shot holds its last.
        size_t next = i + 1 < length ? i + 1 : (v.Loop ? 0 : i);
        const float* a = s + i * stride;
        const float* b = s + next * stride;
        // Position 10.25 mixes three quarters of frame 10 with one quarter of frame 11.
        float left = a[0] + (b[0] - a[0]) * frac;
        // Mono feeds both sides; channels past the second are stepped over by the stride but not
        // heard.
        float right = stereo ? a[1] + (b[1] - a[1]) * frac : left;
        out[2 * f] += left * v.GainL;
        out[2 * f + 1] += right * v.GainR;

        v.Position += v.Step;
        if (v.RampLeft > 0) {
            if (--v.RampLeft == 0) {
                // The last step lands exactly on the target, so rounding errors from the ramp do
                // not remain.
                v.GainL = v.TargetL;
                v.GainR = v.TargetR;
                if (v.Stopping) return false;
            } else {
                v.GainL += v.StepL;
                v.GainR += v.StepR;
            }
        } else if (v.Stopping) {
            return false;
        }
    }
    return true;
}

// Counts taken slots, so paused and fading voices are included.
size_t VoiceMixer::ActiveVoices() const {
    size_t n = 0;
    for (const Voice& v : _voices) n += v.Id != Engine::AudioBackend::NoVoice;
    return n;
}

double VoiceMixer::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->Position : -1;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    if (id == Engine::AudioBackend::NoVoice) return nullptr;
    for (Voice& v : _voices)
        if (v.Id == id) return &v;
    return nullptr;
}

// Must keep to the same rule as the overload above: NoVoice finds nothing, although free slots
// carry that id.
const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
    if (id == Engine::AudioBackend::NoVoice) return nullptr;
    for (const Voice& v : _voices)
        if (v.Id == id) return &v;
    return nullptr;
}

}  // namespace App
