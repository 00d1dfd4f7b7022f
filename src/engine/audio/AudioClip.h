#pragma once
#include "engine/scene/DataAsset.h"

#include <cstddef>
#include <vector>

namespace Engine {

// A sound to play: its length and, for a backend that makes sound, its samples
// (interleaved floats in -1..1). The null backend needs only the length.
class AudioClip : public DataAsset {
public:
    AudioClip() = default;
    explicit AudioClip(double lengthSeconds, int sampleRate = 44100, int channels = 1) {
        SetLength(lengthSeconds);
        SetFormat(sampleRate, channels);
    }

    double Length() const { return _length; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    const std::vector<float>& Samples() const { return _samples; }
    bool HasSamples() const { return !_samples.empty(); }

    // Negative or not-a-number lengths read as 0.
    void SetLength(double seconds) { _length = seconds > 0 ? seconds : 0; }
    // The length follows from the samples.
    void SetSamples(std::vector<float> samples, int sampleRate, int channels) {
        SetFormat(sampleRate, channels);
        _samples = std::move(samples);
        _length = double(_samples.size() / size_t(_channels)) / _sampleRate;
    }

private:
    void SetFormat(int sampleRate, int channels) {
        _sampleRate = sampleRate > 0 ? sampleRate : 44100;
        _channels = channels > 0 ? channels : 1;
    }

    double _length = 0;
    int _sampleRate = 44100;
    int _channels = 1;
    std::vector<float> _samples;
};

}  // namespace Engine
