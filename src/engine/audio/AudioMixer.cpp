/*
 * Keeps named mixer groups and a list of named decibel values, and converts between decibels and
 * linear gain. A group stores just its parameter's name and asks the mixer for the value, so
 * groups naming the same parameter share one volume. Names are found by linear search.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

AudioMixerGroup& AudioMixer::AddGroup(std::string name, std::string volumeParameter, AudioMixerGroup* parent) {
    if (FindGroup(name)) throw std::invalid_argument("the mixer has a group named \"" + name + "\" already");
    // Exposed while the name is still intact; the next line moves it into the group.
    if (!volumeParameter.empty() && !HasParameter(volumeParameter)) ExposeParameter(volumeParameter, 0);
    // Each group has its own allocation, so references handed out stay valid as the list grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), std::move(volumeParameter), parent));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : _groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, float decibels) {
    if (Find(name)) {
        SetFloat(name, decibels);
        return;
    }
    // Added at 0 dB first, so a NaN refused by SetFloat leaves 0 dB.
    _parameters.emplace_back(std::move(name), 0.0f);
    SetFloat(_parameters.back().first, decibels);
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (auto& p : _parameters)
        if (p.first == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto* p = const_cast<Parameter*>(Find(name));
    if (!p || std::isnan(decibels)) return false;
    p->second = std::clamp(decibels, SilenceDecibels, MaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* p = Find(name);
    if (!p) return false;
    decibels = p->second;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test also turns NaN into silence.
    if (!(decibels > SilenceDecibels)) return 0;
    // 20 dB gives 10, -20 dB gives 0.1.
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    if (!(gain > 0)) return SilenceDecibels;
    return std::clamp(20.0f * std::log10(gain), SilenceDecibels, MaxDecibels);
}

}  // namespace Engine
