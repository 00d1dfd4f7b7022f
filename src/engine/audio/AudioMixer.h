#pragma once
#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Mixer groups and the parameters exposed to the game, in decibels (e.g. "musicVolume").
// Parameter reads and writes look names up without allocating.
class AudioMixer : public DataAsset {
public:
    // At or below this a volume is silence.
    static constexpr float SilenceDecibels = -80;
    static constexpr float MaxDecibels = 20;

    // A new group; its volume parameter, when named, is exposed at 0 dB unless it already is.
    // Throws std::invalid_argument on a taken group name.
    AudioMixerGroup& AddGroup(std::string name, std::string volumeParameter = {}, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;

    void ExposeParameter(std::string name, float decibels = 0);
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
    // False for a name that is not exposed or a value that is not a number; the value is
    // clamped to SilenceDecibels..MaxDecibels.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    static float DecibelsToGain(float decibels);
    static float GainToDecibels(float gain);

private:
    using Parameter = std::pair<std::string, float>;
    const Parameter* Find(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace Engine
