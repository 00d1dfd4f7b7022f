/*
 * Checks the generated samples for sound clips: length, loudness, clean ends and repeatability.
 * FillAll walks the registry's sounds and gives their clips samples, while Synthesize returns the
 * samples for one request directly. Two helpers hold the shared rules, one for finite and audible
 * samples within the peak limit and one for loops that join without a jump. The cases run from the
 * shipped content to zero, negative, NaN and very long lengths.
 */
#include "game/audio/ClipSynthesizer.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/DataAsset.h"
#include "game/audio/Sound.h"
#include "game/content/ContentReader.h"
#include "game/content/SoundsContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>

using Audio::ClipSynthesizer;
using Audio::Sound;

namespace {

// Leaves room for float rounding when a peak sits exactly on the limit.
constexpr float Tolerance = 1e-6f;

// The lower bound matters too: an all-zero buffer would pass the finite and peak checks. A failed
// ASSERT here leaves only this helper, not the calling test.
void ExpectClean(const std::vector<float>& samples, const std::string& what) {
    float peak = 0;
    for (float v : samples) {
        ASSERT_TRUE(std::isfinite(v)) << what;
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, ClipSynthesizer::MaxPeak + Tolerance) << what;
    EXPECT_GT(peak, 0.1f) << what << " is (nearly) silent";
}

// A loop must not click where it comes round: both ends sit at a zero crossing.
void ExpectSeamless(const std::vector<float>& s, const std::string& what) {
    ASSERT_GT(s.size(), 2u);
    EXPECT_LT(std::abs(s.front()), 0.02f) << what;
    EXPECT_LT(std::abs(s.back()), 0.02f) << what;
    EXPECT_LT(std::abs(s.front() - s.back()), 0.02f) << what;
}

}  // namespace

TEST(ClipSynthesizer, FillsEveryShippedClipAtItsLengthCleanAndLoopsSeamless) {
    Engine::AssetRegistry assets;
    auto file = Content::ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "sounds.json");
    Content::LoadSounds(file.Root(), assets);
    // Lengths are noted before filling, because afterwards a clip's length can differ by up to one
    // sample frame from the one in the content.
    std::map<const Engine::AudioClip*, double> lengths;
    size_t clips = 0;
    for (const Sound* sound : assets.FindAll<Sound>())
        for (const auto& c : sound->Clips) {
            lengths[c.Clip] = c.Clip->Length();
            ++clips;
        }

    // FillAll returns how many clips it filled. The loop above counts each use of a clip, so the
    // two agree only if no clip is used twice.
    EXPECT_EQ(ClipSynthesizer::FillAll(assets), clips);

    for (const Sound* sound : assets.FindAll<Sound>()) {
        EXPECT_TRUE(ClipSynthesizer::HasRecipe(sound->Name())) << sound->Name() << " gets only the stand-in blip";
        for (const auto& c : sound->Clips) {
            const Engine::AudioClip& clip = *c.Clip;
            const std::string what = sound->Name() + "/" + clip.Name();
            ASSERT_TRUE(clip.HasSamples()) << what;
            EXPECT_EQ(clip.Channels(), 1) << what;
            EXPECT_EQ(clip.SampleRate(), ClipSynthesizer::SampleRate) << what;
            // The frame count is the length times the rate, rounded to nearest: 0.35 s at 44100
            // frames per second gives 15435.
            EXPECT_EQ(clip.Samples().size(), size_t(std::llround(lengths[&clip] * ClipSynthesizer::SampleRate))) << what;
            EXPECT_NEAR(clip.Length(), lengths[&clip], 1.0 / ClipSynthesizer::SampleRate) << what;
            ExpectClean(clip.Samples(), what);
            // Seamless sounds need near-zero ends that match, even when their Loop flag is off.
            // Other clips must start and end on exactly 0 so they do not click.
            if (sound->Loop || ClipSynthesizer::IsSeamless(sound->Name())) {
                ExpectSeamless(clip.Samples(), what);
            } else {
                EXPECT_EQ(clip.Samples().front(), 0.0f) << what;
                EXPECT_EQ(clip.Samples().back(), 0.0f) << what;
            }
        }
    }
    EXPECT_TRUE(ClipSynthesizer::IsSeamless("SoundAmbientForest"));
    EXPECT_TRUE(ClipSynthesizer::IsSeamless("SoundMusicLoop"));

    // Filled clips are left alone: a second call does not replace samples a voice may be reading.
    const float* before = assets.Find<Engine::AudioClip>("clip_chop_1")->Samples().data();
    EXPECT_EQ(ClipSynthesizer::FillAll(assets), 0u);
    EXPECT_EQ(assets.Find<Engine::AudioClip>("clip_chop_1")->Samples().data(), before);
}

TEST(ClipSynthesizer, IsDeterministicVariesByVariantAndLeavesTheGameGeneratorAlone) {
    Engine::Runtime rt;
    // A copy, not a reference: it keeps the generator's state from before any synthesis. If
    // synthesis drew from the game's generator, the two sequences compared at the end would
    // differ.
    Engine::Random untouched = rt.GetRandom();

    auto first = ClipSynthesizer::Synthesize("SoundChop", 0, 0.35, false);
    EXPECT_EQ(ClipSynthesizer::Synthesize("SoundChop", 0, 0.35, false), first);
    // Only the variant index differs, and that alone must change the samples, or a sound's several
    // clips would be identical.
    EXPECT_NE(ClipSynthesizer::Synthesize("SoundChop", 1, 0.35, false), first);
    EXPECT_EQ(ClipSynthesizer::Synthesize("SoundAmbientForest", 2, 5, false),
              ClipSynthesizer::Synthesize("SoundAmbientForest", 2, 5, false));

    for (int i = 0; i < 4; ++i) EXPECT_EQ(rt.GetRandom().NextUInt(), untouched.NextUInt());
}

TEST(ClipSynthesizer, OddRequestsStillGiveCleanSamples) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* Sound;
        double Seconds;
        bool Loop;
        size_t Frames;
    };
    // Zero, negative and NaN lengths all shrink to one frame instead of failing or giving an empty
    // buffer. The rest follow length times rate, so 0.2 s gives 8820 frames and 0.3 s gives 13230.
    for (const Case& c : {Case{"SoundChop", 0, false, 1}, Case{"SoundGem", -2, false, 1}, Case{"SoundMusicLoop", nan, true, 1},
                          Case{"SoundHornOfPlenty", 0.2, false, 8820}, Case{"SoundMusicLoop", 0.5, true, 22050},
                          Case{"SoundCoin", 0.3, true, 13230}}) {
        const std::string what = std::string(c.Sound) + " " + std::to_string(c.Seconds);
        auto samples = ClipSynthesizer::Synthesize(c.Sound, 0, c.Seconds, c.Loop);
        ASSERT_EQ(samples.size(), c.Frames) << what;
        for (float v : samples) ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= ClipSynthesizer::MaxPeak + Tolerance) << what;
        // A single frame has no meaningful loudness or loop join, so it is held only to the finite
        // and peak checks above.
        if (c.Frames > 1000) ExpectClean(samples, what);
        // A one-shot recipe asked to loop (a content change) still comes round cleanly.
        if (c.Loop && c.Frames > 1000) ExpectSeamless(samples, what);
    }
    EXPECT_FALSE(ClipSynthesizer::HasRecipe("SoundHornOfPlenty"));
}

TEST(ClipSynthesizer, LeavesAClipTooLongToSynthesiseSilentWithAWarning) {
    Engine::AssetRegistry assets;
    // At 44100 frames per second, 1200 s would need 52,920,000 samples. The clip is skipped, so it
    // does not count towards FillAll's result.
    auto& clip = assets.Create<Engine::AudioClip>("clip_endless", 1200.0);
    auto& sound = assets.Create<Sound>("SoundMusicLoop");
    sound.Clips = {{&clip, 1.0f}};
    Engine::ScopedLogCapture log;

    EXPECT_EQ(ClipSynthesizer::FillAll(assets), 0u);
    EXPECT_FALSE(clip.HasSamples());
    EXPECT_DOUBLE_EQ(clip.Length(), 1200.0);  // the game's timing of it is unchanged
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Warning, "clip_endless"));
}
