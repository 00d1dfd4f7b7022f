/*
 * Passes play and stop requests to the audio manager, with the one-shot flag choosing the path;
 * without a manager both log an error and do nothing.
 */
#include "game/audio/Sound.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

namespace Audio {

Engine::AudioSource* Sound::Play(const Engine::Vector3& position) {
    if (!_audioManager) {
        Engine::Log::Error("Sound \"{}\" has no audio manager to play it", Name());
        return nullptr;
    }
    return _oneShot ? _audioManager->PlayOneShot(*this, position) : _audioManager->Play(*this, position);
}

void Sound::Stop() {
    if (_oneShot) {
        Engine::Log::Error("Trying to stop one shot which is not possible \"{}\"", Name());
        return;
    }
    if (!_audioManager) {
        Engine::Log::Error("Sound \"{}\" has no audio manager to stop it", Name());
        return;
    }
    // Stop names the sound, not a source, so callers need not keep what Play returned.
    _audioManager->Stop(*this);
}

}  // namespace Audio
