/*
 * Mixes the sources that hold voices and drives the backend that plays them. Start puts a source
 * on the list with its first gain and pan, and Step refreshes these each frame until the clip ends
 * or Stop takes the source off. The list and each source's system pointer change together, which
 * lets a source tell by itself whether it has anything to stop.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
    _sources.reserve(64);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    for (AudioSource* s : _sources) {
        _backend->StopVoice(s->_voice);
        s->_voice = AudioBackend::NoVoice;
        s->_paused = false;
    }
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : _sources) {
        _backend->StopVoice(s->_voice);
        // Sources may outlive the system; with a null pointer their later Stop or Time calls don't
        // reach it.
        s->_system = nullptr;
        s->_voice = AudioBackend::NoVoice;
        s->_paused = false;
    }
}

void AudioSystem::Step(double unscaledDelta) {
    const AudioListener* listener = ActiveListener();
    for (AudioSource* s : _sources) {
        VoiceParams p = ParamsFor(*s, listener);
        s->_gain = p.Gain;
        s->_pan = p.Pan;
        _backend->SetParams(s->_voice, p);
    }
    _backend->Advance(unscaledDelta);
    // Sources whose clip ran out stop; the list is compacted in place.
    size_t kept = 0;
    for (AudioSource* s : _sources) {
        // A paused source stays whatever the backend reports, so it can be resumed. Writing in
        // place works because kept never passes the element being read.
        if (s->_paused || _backend->IsPlaying(s->_voice)) {
            _sources[kept++] = s;
        } else {
            s->_system = nullptr;
            s->_voice = AudioBackend::NoVoice;
        }
    }
    _sources.resize(kept);
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& source, const AudioListener* listener) {
    VoiceParams p;
    p.Pitch = source.Pitch;
    p.Loop = source.Loop;
    float gain = Clamp01(source.Volume);
    if (source.OutputAudioMixerGroup) gain *= source.OutputAudioMixerGroup->Gain();
    float blend = Clamp01(source.SpatialBlend);
    if (blend > 0 && listener) {
        const Transform& ears = listener->GetTransform();
        Vector3 offset = source.GetTransform().Position() - ears.Position();
        float distance = glm::length(offset);
        float attenuation = Attenuation(source.RolloffMode, source.MinDistance, source.MaxDistance, distance);
        // Blend moves from flat to positional: attenuation 0.25 at blend 0.5 gives a factor of
        // 0.625.
        gain *= Lerp(1, attenuation, blend);
        // At almost zero distance there is no direction to divide out, so pan stays centred.
        if (distance > 1e-5f) p.Pan = std::clamp(glm::dot(offset / distance, ears.Right()) * blend, -1.0f, 1.0f);
    }
    p.Gain = gain;
    return p;
}

float AudioSystem::Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    float minD = std::max(minDistance, 1e-4f);
    // Raising maxD to at least minD keeps the linear division from reaching zero: when they are
    // equal, every distance past minD already returns 0.
    float maxD = std::max(maxDistance, minD);
    if (!(distance > minD)) return 1;
    // With range 1 to 5, distance 3 gives 1 - 2/4 = 0.5.
    if (mode == AudioRolloffMode::Linear) return distance >= maxD ? 0 : 1 - (distance - minD) / (maxD - minD);
    // With range 1 to 500, distance 4 gives 0.25, and from 500 on it holds at 0.002.
    return minD / std::min(distance, maxD);
}

void AudioSystem::Start(AudioSource& source) {
    VoiceParams p = ParamsFor(source, ActiveListener());
    source._gain = p.Gain;
    source._pan = p.Pan;
    source._voice = _backend->StartVoice(*source.Clip, p);
    source._system = this;
    source._paused = false;
    _sources.push_back(&source);
}

void AudioSystem::Stop(AudioSource& source) {
    _backend->StopVoice(source._voice);
    Forget(source);
}

void AudioSystem::SetPaused(AudioSource& source, bool paused) {
    _backend->SetPaused(source._voice, paused);
    source._paused = paused;
}

void AudioSystem::Forget(AudioSource& source) {
    source._system = nullptr;
    source._voice = AudioBackend::NoVoice;
    source._paused = false;
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

}  // namespace Engine
