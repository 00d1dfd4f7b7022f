#pragma once
#include <string>
#include <string_view>

namespace Engine {

class AudioMixer;

// A bus of a mixer that sources send to. Its volume is one of the mixer's exposed
// parameters, in decibels; a parent group's gain applies on top.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter, AudioMixerGroup* parent)
        : _mixer(&mixer), _name(std::move(name)), _volumeParameter(std::move(volumeParameter)), _parent(parent) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return *_mixer; }
    AudioMixerGroup* Parent() const { return _parent; }
    // Empty when the group has no volume control of its own.
    const std::string& VolumeParameter() const { return _volumeParameter; }

    // The mixer's exposed parameters, reached through the group.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // Linear gain: the volume parameter's decibels as a factor, times the parent's.
    float Gain() const;

private:
    AudioMixer* _mixer;
    std::string _name;
    std::string _volumeParameter;
    AudioMixerGroup* _parent;
};

}  // namespace Engine
