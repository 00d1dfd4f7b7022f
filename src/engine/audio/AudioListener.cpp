#include "engine/audio/AudioListener.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace Engine {

void AudioListener::OnEnable() { GetRuntime().Audio()._listeners.push_back(this); }

// A destroyed listener is disabled first, so the list never holds a dead one.
void AudioListener::OnDisable() {
    auto& all = GetRuntime().Audio()._listeners;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace Engine
