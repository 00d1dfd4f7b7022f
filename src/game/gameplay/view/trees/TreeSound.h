#pragma once
#include "engine/core/Math.h"
#include "game/audio/Sound.h"

#include <functional>

namespace Gameplay::View::Trees {

// A sound the trees play at a world point. Left empty it stays silent (headless scenes
// without audio); tests count plays through it.
using TreeSound = std::function<void(const Engine::Vector3& position)>;

// The hook that plays a sound asset; a missing asset gives a silent hook.
inline TreeSound PlaysSound(Audio::Sound* sound) {
    if (!sound) return {};
    return [sound](const Engine::Vector3& position) { sound->Play(position); };
}

}  // namespace Gameplay::View::Trees
