#include "game/audio/RandomAudioPlayer.h"

#include "engine/Runtime.h"
#include "engine/reactive/Observable.h"
#include "game/audio/Sound.h"

namespace Audio {

void RandomAudioPlayer::OnEnable() {
    // Re-enabled after its first frame: the wait that OnDisable cancelled starts anew.
    if (HasStarted()) StartTimer();
}

void RandomAudioPlayer::StartTimer() {
    _disposable.Dispose();
    float wait = Engine::Runtime::Current().GetRandom().Range(_minInterval, _maxInterval);
    _disposable = Engine::Rx::Timer(wait).Subscribe([this](const long&) { PlaySound(); });
}

void RandomAudioPlayer::PlaySound() {
    if (_sound) _sound->Play(Engine::Vector3(0));
    StartTimer();
}

}  // namespace Audio
