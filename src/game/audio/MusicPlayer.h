#pragma once
#include "engine/scene/Component.h"

namespace Audio {

class Sound;

// Plays a looping sound for as long as its object lives: the music under the whole game.
class MusicPlayer : public Engine::Component {
public:
    explicit MusicPlayer(Sound* music = nullptr) : _music(music) {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Sound* _music;
};

}  // namespace Audio
