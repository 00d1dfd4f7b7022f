/*
 * Passes one source's playback requests to the audio system, whose pointer is set only while the
 * source is on its list, so stopping or pausing an idle source does nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio source on \"{}\" cannot play while disabled", GetGameObject().Name());
        return;
    }
    if (!Clip) {
        Log::Warning("audio source on \"{}\" has no clip to play", GetGameObject().Name());
        return;
    }
    // Start appends without looking for duplicates, so a replay must first leave the list.
    Stop();
    GetRuntime().Audio().Start(*this);
}

void AudioSource::Stop() {
    if (_system) _system->Stop(*this);
}

void AudioSource::Pause() {
    if (_system && !_paused) _system->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (_system && _paused) _system->SetPaused(*this, false);
}

double AudioSource::Time() const { return _system ? _system->Backend().Time(_voice) : 0; }

}  // namespace Engine
