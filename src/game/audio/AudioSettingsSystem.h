#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class AudioMixerGroup;
}
namespace Korvel::Variables {
class BoolVariable;
}

namespace Audio {

// Applies the saved music and effects switches to the mixer, at once and on every change.
class AudioSettingsSystem : public Engine::Component {
public:
    static constexpr const char* MusicVolumeParameter = "musicVolume";
    static constexpr const char* SfxVolumeParameter = "sfxVolume";
    // 20 × log10(1) and 20 × log10(0.0001).
    static constexpr float OnDecibels = 0;
    static constexpr float OffDecibels = -80;

    AudioSettingsSystem(Korvel::Variables::BoolVariable* musicBool, Korvel::Variables::BoolVariable* sfxBool,
                        Engine::AudioMixerGroup* musicGroup, Engine::AudioMixerGroup* sfxGroup)
        : _musicBool(musicBool), _sfxBool(sfxBool), _audioMixerGroupMusic(musicGroup), _audioMixerGroupSfx(sfxGroup) {}

protected:
    void Start() override;

private:
    Korvel::Variables::BoolVariable* _musicBool;
    Korvel::Variables::BoolVariable* _sfxBool;
    Engine::AudioMixerGroup* _audioMixerGroupMusic;
    Engine::AudioMixerGroup* _audioMixerGroupSfx;
};

}  // namespace Audio
