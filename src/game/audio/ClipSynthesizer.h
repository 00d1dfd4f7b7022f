#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {
class AssetRegistry;
}

namespace Audio {

// Makes every sound of the game in code, so no audio file ships. Each sound asset has a
// recipe by name; its clip variants differ a little. Output is mono at SampleRate, peaks at
// most MaxPeak, and is the same on every run: the synthesiser draws from a generator of its
// own, never from the game's shared one. Loops (and the ambient beds) are built circularly
// and start on a zero crossing, so they repeat without a click.
//
// Only a backend that makes sound needs samples: the desktop calls FillAll once a real
// audio device is installed; headless runs and tests keep the length-only clips.
class ClipSynthesizer {
public:
    static constexpr int SampleRate = 44100;
    static constexpr float MaxPeak = 0.9f;

    // Fills each clip of each Audio::Sound in the registry that has no samples yet; the
    // number of clips filled. Call it on the game thread, once the sounds are loaded; clips
    // that have samples are never replaced, since a playing voice may be reading them.
    static size_t FillAll(Engine::AssetRegistry& assets);

    // The samples of one clip: variant `variant` of the named sound, `seconds` long
    // (round(seconds * SampleRate) frames, at least one). `loop` makes it seamless.
    static std::vector<float> Synthesize(std::string_view soundName, size_t variant, double seconds, bool loop);

    // Whether the sound has a recipe of its own; others get a soft blip.
    static bool HasRecipe(std::string_view soundName);
    // Whether the recipe is a bed that repeats (built seamless even if the sound does not loop).
    static bool IsSeamless(std::string_view soundName);
};

}  // namespace Audio
