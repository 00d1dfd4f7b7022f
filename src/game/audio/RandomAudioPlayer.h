#pragma once
#include "engine/scene/Component.h"

namespace Audio {

class Sound;

// Plays its sound now and then: after a random wait between the two intervals (game
// time), again and again, starting on its first frame.
class RandomAudioPlayer : public Engine::Component {
public:
    RandomAudioPlayer() { _usesUpdate = true; }
    void Configure(Sound* sound, float minInterval = 30, float maxInterval = 90) {
        _sound = sound;
        _minInterval = minInterval;
        _maxInterval = maxInterval;
    }

    // Cancels the running wait and starts a new one.
    void StartTimer();
    // Plays at the origin and waits again.
    void PlaySound();

protected:
    void Start() override { StartTimer(); }
    void OnEnable() override;
    // A due time checked each frame rather than a timer subscription: a wait costs no heap.
    void Update() override;

private:
    float _minInterval = 30;
    float _maxInterval = 90;
    Sound* _sound = nullptr;
    double _due = 0;  // game time of the next sound
    bool _waiting = false;
};

}  // namespace Audio
