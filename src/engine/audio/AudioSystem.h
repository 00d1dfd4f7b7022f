#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioListener;
class AudioMixer;

// Knows the backend, the mixer and the sources that play. Once a frame Step() works out
// each source's gain and pan (volume, mixer group, distance to the active listener for
// positional sources), hands them to the backend, advances it and lets finished sources go.
class AudioSystem {
public:
    // Without a backend, a null one keeps time.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return *_backend; }
    // Swaps the backend (the desktop's sound device for the null one). Sounds playing on the
    // old one stop; call it before the game makes sound. Null restores the null backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioMixer* Mixer() const { return _mixer; }
    void SetMixer(AudioMixer* mixer) { _mixer = mixer; }

    // The most recently enabled listener of this system's runtime still enabled, or null.
    AudioListener* ActiveListener() const { return _listeners.empty() ? nullptr : _listeners.back(); }

    // Playing and paused sources.
    const std::vector<AudioSource*>& Sources() const { return _sources; }

    void Step(double unscaledDelta);
    // Plays `source` here; AudioSource::Play uses its runtime's system.
    void Start(AudioSource& source);

    // What a source sounds like to a listener (null: heard flat).
    static VoiceParams ParamsFor(const AudioSource& source, const AudioListener* listener);
    // Loudness factor of a roll-off curve at a distance.
    static float Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

private:
    friend class AudioSource;
    friend class AudioListener;
    void Stop(AudioSource& source);
    void SetPaused(AudioSource& source, bool paused);
    void Forget(AudioSource& source);

    std::unique_ptr<AudioBackend> _backend;
    AudioMixer* _mixer = nullptr;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
};

}  // namespace Engine
