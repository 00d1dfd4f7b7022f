#include "game/audio/RandomAudioPlayer.h"

#include "engine/Runtime.h"
#include "game/audio/Sound.h"

namespace Audio {

void RandomAudioPlayer::OnEnable() {
    // Re-enabled after its first frame: the wait that OnDisable cancelled starts anew.
    if (HasStarted()) StartTimer();
}

void RandomAudioPlayer::StartTimer() {
    auto& rt = GetRuntime();
    _due = rt.GetTime().GameTime + rt.GetRandom().Range(_minInterval, _maxInterval);
    _waiting = true;
}

void RandomAudioPlayer::Update() {
    if (_waiting && GetRuntime().GetTime().GameTime >= _due) {
        _waiting = false;
        PlaySound();
    }
}

void RandomAudioPlayer::PlaySound() {
    if (_sound) _sound->Play(Engine::Vector3(0));
    StartTimer();
}

}  // namespace Audio
