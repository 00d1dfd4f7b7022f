/*
 * Connects two saved switches to two mixer parameters: each subscription made in Start writes 0 dB
 * for on and -80 dB for off. A missing switch or group is logged and leaves the other pair
 * working.
 */
#include "game/audio/AudioSettingsSystem.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Log.h"
#include "game/variables/BoolVariable.h"

namespace Audio {

namespace {
void Follow(Korvel::Variables::BoolVariable* variable, Engine::AudioMixerGroup* group, const char* parameter,
            Engine::Rx::CompositeDisposable& life) {
    if (!variable || !group) {
        Engine::Log::Error("AudioSettingsSystem - no switch or mixer group for \"{}\"", parameter);
        return;
    }
    // The callback keeps the raw group pointer, so the group has to outlive the subscription.
    variable->Subscribe([group, parameter](const bool& on) {
                  const float db = on ? AudioSettingsSystem::OnDecibels : AudioSettingsSystem::OffDecibels;
                  if (!group->SetFloat(parameter, db)) Engine::Log::Error("AudioSettingsSystem - the mixer has no \"{}\"", parameter);
              })
        .AddTo(life);
}
}  // namespace

void AudioSettingsSystem::Start() {
    Follow(_musicBool, _audioMixerGroupMusic, MusicVolumeParameter, Disposables());
    Follow(_sfxBool, _audioMixerGroupSfx, SfxVolumeParameter, Disposables());
}

}  // namespace Audio
