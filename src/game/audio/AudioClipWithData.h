#pragma once

namespace Engine {
class AudioClip;
}

namespace Audio {

// One variant of a sound: the clip and how loud it plays.
struct AudioClipWithData {
    const Engine::AudioClip* Clip = nullptr;
    float Volume = 1;
};

}  // namespace Audio
