#pragma once
#include "engine/scene/Component.h"

namespace Engine {

// An emitter as plain data: its configured run length and whether it plays. The front end
// draws it; the game only starts and stops it.
class ParticleSystem : public Component {
public:
    float Duration = 1;  // seconds of one run

    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }

protected:
    void OnDisable() override { _playing = false; }

private:
    bool _playing = false;
};

}  // namespace Engine
