/*
 * Simulates playback by counting time for a list of voices. A voice exists from StartVoice until
 * it is stopped or runs out in Advance, and being in the list is what IsPlaying reports, even when
 * paused. Lookups by an unknown id do nothing or return an empty result.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace Engine {

AudioBackend::VoiceId NullAudioBackend::StartVoice(const AudioClip& clip, const VoiceParams& params) {
    VoiceId id = _nextId++;
    // When the counter reaches NoVoice it restarts at 1, so that id is not handed out.
    if (_nextId == NoVoice) _nextId = 1;
    _voices.push_back({id, clip.Length(), 0, params, false});
    return id;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].Id == voice) {
            // The last voice fills the gap, so order is not kept and pointers from Params may then
            // show another voice.
            _voices[i] = _voices.back();
            _voices.pop_back();
            return;
        }
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->Paused = paused;
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) v->Params = params;
}

void NullAudioBackend::Advance(double unscaledDelta) {
    // Also rejects NaN, which would spoil every running clock.
    if (!(unscaledDelta > 0)) return;
    for (size_t i = 0; i < _voices.size(); ++i) {
        Voice& v = _voices[i];
        if (v.Paused) continue;
        // Zero or negative pitch holds the voice in place.
        v.Time += unscaledDelta * (v.Params.Pitch > 0 ? v.Params.Pitch : 0);
        if (v.Time < v.Length) continue;
        if (v.Params.Loop) {
            // Keeps the overshoot: in a 2 s clip, 2.2 s becomes 0.2 s.
            v.Time = v.Length > 0 ? std::fmod(v.Time, v.Length) : 0;
        } else {
            // Ran out: the voice is gone.
            _voices[i--] = _voices.back();
            // The i-- above makes the loop visit the voice moved into this slot. At index 0 it
            // wraps, and ++i brings it back to 0.
            _voices.pop_back();
        }
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

double NullAudioBackend::Time(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->Time : 0;
}

const VoiceParams* NullAudioBackend::Params(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? &v->Params : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    for (auto& v : _voices)
        if (v.Id == voice) return &v;
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    for (auto& v : _voices)
        if (v.Id == voice) return &v;
    return nullptr;
}

}  // namespace Engine
