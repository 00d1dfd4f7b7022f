#pragma once
#include "game/content/ContentReader.h"

#include <vector>

namespace Engine {
class AssetRegistry;
class AudioMixer;
}  // namespace Engine
namespace Audio {
class AudioManager;
class Sound;
}  // namespace Audio

namespace Content {

struct LoadedSounds {
    Audio::AudioManager* Manager = nullptr;
    Engine::AudioMixer* Mixer = nullptr;
    std::vector<Audio::Sound*> Sounds;
};

// The sounds, content/sounds.json:
// {
//   "manager": "AudioManager",                 // asset name of the one audio manager
//   "mixer": { "asset": "GameMixer",           // asset name of the mixer
//              "groups": [ { "name": "Music",  // group names, unique
//                            "volumeParameter": "musicVolume" } ] },  // optional, unique
//   "sounds": [                                // at least one
//     { "asset": "SoundChop",                  // asset name
//       "group": "Effects",                    // a group of the mixer
//       "clips": [ { "asset": "clip_chop_1",   // asset name of the clip
//                    "length": 0.4,            // seconds, more than 0 and at most 3600
//                    "volume": 1 } ],          // optional, 0..1, default 1
//       "pitch": [0.95, 1.05],                 // optional [min, max], 0 < min <= max <= 3, default [1, 1]
//       "oneShot": true,                       // optional, default true; a one-shot cannot loop
//       "loop": false,                         // optional, default false
//       "spatialBlend": 0,                     // optional, 0 flat .. 1 positional, default 0
//       "rolloff": "linear",                   // optional, "linear" or "logarithmic", default "linear"
//       "maxDistance": 100 }                   // optional, more than 0, default 100
//   ]
// }
// Every asset name (manager, mixer, clips, sounds) is letters, digits, '-' and '_', used once
// in the file and by no other data asset; unknown members are errors. Nothing is created
// unless the whole file is valid.
LoadedSounds LoadSounds(const ContentNode& root, Engine::AssetRegistry& assets);

}  // namespace Content
