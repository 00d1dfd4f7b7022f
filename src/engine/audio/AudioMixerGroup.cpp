/*
 * Forwards parameter access to the owning mixer and multiplies gains up the chain of parent
 * groups.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace Engine {

bool AudioMixerGroup::SetFloat(std::string_view name, float decibels) { return _mixer->SetFloat(name, decibels); }

bool AudioMixerGroup::GetFloat(std::string_view name, float& decibels) const {
    return _mixer->GetFloat(name, decibels);
}

float AudioMixerGroup::Gain() const {
    float gain = 1;
    float db = 0;
    // An unnamed or unexposed parameter leaves this group's own factor at 1.
    if (!_volumeParameter.empty() && _mixer->GetFloat(_volumeParameter, db)) gain = AudioMixer::DecibelsToGain(db);
    return _parent ? gain * _parent->Gain() : gain;
}

}  // namespace Engine
