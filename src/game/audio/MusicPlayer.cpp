/*
 * Starts and stops one sound, which must not be one-shot because Stop refuses those; null is
 * skipped.
 */
#include "game/audio/MusicPlayer.h"

#include "game/audio/Sound.h"

namespace Audio {

void MusicPlayer::Start() {
    if (_music) _music->Play();
}

void MusicPlayer::OnDestroy() {
    if (_music) _music->Stop();
}

}  // namespace Audio
