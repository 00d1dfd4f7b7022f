#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace Engine {

std::vector<AudioListener*>& AudioListener::EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

AudioListener* AudioListener::Active() {
    auto& all = EnabledListeners();
    return all.empty() ? nullptr : all.back();
}

void AudioListener::OnEnable() { EnabledListeners().push_back(this); }

// A destroyed listener is disabled first, so the list never holds a dead one.
void AudioListener::OnDisable() {
    auto& all = EnabledListeners();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

}  // namespace Engine
