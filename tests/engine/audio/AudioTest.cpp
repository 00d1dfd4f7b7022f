/*
 * Plays clips through a stepped Runtime whose audio runs on a null backend, then reads back what
 * each source reports: playing state, clip time, gain, pan and voice count. The fixture tests
 * share one flow: make a source, play it, advance whole frames, check. Because the step is a fixed
 * 1/60 s, the expected times are frame counts times Dt. The mixer and rolloff tests need no
 * runtime and check the formulas on their own, and a later fixture test combines them.
 */
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/reactive/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr double Dt = 1.0 / 60;

// A runtime with its audio system on the null backend, stepped by the frame loop.
class AudioTest : public testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Rt.Step(Dt);
    }
    AudioSource& MakeSource(const AudioClip& clip, Vector3 position = {0, 0, 0}) {
        auto& src = Rt.CreateObject("source").AddComponent<AudioSource>();
        src.GetTransform().SetPosition(position);
        // The source gets the clip's address, so the clip has to outlive the playback; never pass
        // a temporary here.
        src.Clip = &clip;
        return src;
    }
    // The cast is unchecked and holds just as long as the runtime starts on the null backend.
    NullAudioBackend& Backend() { return static_cast<NullAudioBackend&>(Audio.Backend()); }

    // Rt stays declared before Audio: members are initialised in declaration order, and Audio is
    // bound to a part of Rt.
    Runtime Rt;
    AudioSystem& Audio = Rt.Audio();
    AudioClip HalfSecond{0.5};
};

TEST_F(AudioTest, OneShotStopsOnceItsClipHasRunOnUnscaledTime) {
    Rt.GetTime().TimeScale = 0;  // a paused game still hears its clips run out
    AudioSource& src = MakeSource(HalfSecond);
    src.Play();
    // 20 frames are 0.33 s, still inside the half-second clip.
    Frames(20);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_NEAR(src.Time(), 20 * Dt, 1e-9);
    Frames(11);  // 31 frames: past 0.5 s
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(src.Time(), 0);
    EXPECT_TRUE(Audio.Sources().empty());
    EXPECT_EQ(Backend().VoiceCount(), 0u);

    // Played again, it starts over.
    src.Play();
    Frames(3);
    EXPECT_NEAR(src.Time(), 3 * Dt, 1e-9);
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsUntilStopped) {
    AudioSource& src = MakeSource(HalfSecond);
    src.Loop = true;
    src.Play();
    Frames(72);  // 1.2 s
    EXPECT_TRUE(src.IsPlaying());
    // 72 frames are 1.2 s; two wraps of 0.5 s leave 0.2 s.
    EXPECT_NEAR(src.Time(), 0.2, 1e-6);
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(src.Time(), 0);
    EXPECT_EQ(Backend().VoiceCount(), 0u);
}

TEST_F(AudioTest, PauseHoldsTimeDisableStopsAndBadPlaysAreRefused) {
    AudioSource& src = MakeSource(HalfSecond);
    src.Play();
    Frames(6);
    src.Pause();
    Frames(60);  // longer than the clip: a paused source does not run out
    EXPECT_TRUE(src.IsPaused());
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_NEAR(src.Time(), 6 * Dt, 1e-9);
    src.UnPause();
    Frames(6);
    // The 60 paused frames add nothing: 6 frames before the pause and 6 after it make 12.
    EXPECT_NEAR(src.Time(), 12 * Dt, 1e-9);

    src.SetEnabled(false);  // as when a pool takes the object back
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_TRUE(Audio.Sources().empty());

    // The capture opens before both refused plays, so the two entries at the end are one for the
    // disabled source and one for the missing clip.
    ScopedLogCapture log;
    src.Play();
    EXPECT_FALSE(src.IsPlaying());
    src.SetEnabled(true);
    src.Clip = nullptr;
    src.Play();
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(log.Sink.Entries().size(), 2u);
}

TEST_F(AudioTest, SourcesOutliveTheirSystem) {
    AudioSource& src = MakeSource(HalfSecond);
    {
        // This system dies at the closing brace while src still plays on it. Its end has to stop
        // the source, and the later Stop() must cope with the system being gone.
        AudioSystem other;
        other.Start(src);
        EXPECT_TRUE(src.IsPlaying());
    }
    EXPECT_FALSE(src.IsPlaying());
    src.Stop();
    EXPECT_EQ(src.Time(), 0);
}

TEST(AudioMixerTest, DecibelsToGain) {
    // Gain is 10^(dB/20), so -20 gives 0.1 and -6.0206 gives one half. Both ends are clamped: 30
    // dB gives the same 10 as 20 dB, and -80 dB or less counts as silence.
    struct Case {
        float Db, Gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {20, 10}, {30, 10}, {-80, 0}, {-200, 0}};
    for (auto c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.Db), c.Gain, 1e-4f) << c.Db;
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(AudioMixer::GainToDecibels(0), AudioMixer::SilenceDecibels);
}

TEST(AudioMixerTest, GroupsFollowTheirExposedVolumes) {
    AudioMixer mixer;
    AudioMixerGroup& master = mixer.AddGroup("Master", "masterVolume");
    AudioMixerGroup& music = mixer.AddGroup("Music", "musicVolume", &master);
    AudioMixerGroup& sfx = mixer.AddGroup("Sfx", "sfxVolume", &master);
    EXPECT_EQ(mixer.FindGroup("Music"), &music);
    EXPECT_THROW(mixer.AddGroup("Music"), std::invalid_argument);

    // Starts at 1 so that reading 0 proves GetFloat wrote the value.
    float db = 1;
    ASSERT_TRUE(music.GetFloat("musicVolume", db));
    EXPECT_EQ(db, 0);
    EXPECT_FLOAT_EQ(music.Gain(), 1);

    EXPECT_TRUE(music.SetFloat("musicVolume", -80));  // music off
    EXPECT_EQ(music.Gain(), 0);
    EXPECT_FLOAT_EQ(sfx.Gain(), 1);
    EXPECT_TRUE(mixer.SetFloat("masterVolume", -6.0206f));
    // A child's gain is multiplied by its parent's: sfx at 1 under a master at 0.5 gives 0.5.
    // Turning music off above left its sibling alone.
    EXPECT_NEAR(sfx.Gain(), 0.5f, 1e-4f);

    EXPECT_FALSE(sfx.SetFloat("sfxVolum", 0));  // not exposed
    EXPECT_FALSE(sfx.GetFloat("sfxVolum", db));
    EXPECT_FALSE(sfx.SetFloat("sfxVolume", std::nanf("")));
}

TEST(AudioRolloffTest, AttenuationCurves) {
    // With minimum 1 and maximum 11, linear at 6 gives 1 - (6 - 1) / (11 - 1) = 0.5. Logarithmic
    // is minimum over distance, 1/4 at 4, and holds its value at the maximum beyond it, so 50
    // still gives 1/11.
    struct Case {
        AudioRolloffMode Mode;
        float Distance, Expected;
    } cases[] = {
        {AudioRolloffMode::Linear, 0.5f, 1},  {AudioRolloffMode::Linear, 6, 0.5f},
        {AudioRolloffMode::Linear, 11, 0},    {AudioRolloffMode::Linear, 50, 0},
        {AudioRolloffMode::Logarithmic, 1, 1}, {AudioRolloffMode::Logarithmic, 2, 0.5f},
        {AudioRolloffMode::Logarithmic, 4, 0.25f}, {AudioRolloffMode::Logarithmic, 50, 1.0f / 11},
    };
    for (auto c : cases)
        EXPECT_NEAR(AudioSystem::Attenuation(c.Mode, 1, 11, c.Distance), c.Expected, 1e-5f)
            << int(c.Mode) << " at " << c.Distance;
    // A degenerate range does not divide by zero.
    EXPECT_EQ(AudioSystem::Attenuation(AudioRolloffMode::Linear, 5, 5, 6), 0);
}

TEST_F(AudioTest, GainCombinesVolumeGroupAndDistanceToTheListener) {
    AudioMixer mixer;
    AudioMixerGroup& sfx = mixer.AddGroup("Sfx", "sfxVolume");
    sfx.SetFloat("sfxVolume", -6.0206f);

    AudioSource& src = MakeSource(HalfSecond, {6, 0, 0});
    src.Loop = true;
    src.Volume = 0.5f;
    src.OutputAudioMixerGroup = &sfx;
    src.SpatialBlend = 1;
    src.RolloffMode = AudioRolloffMode::Linear;
    src.MaxDistance = 11;
    src.Play();
    Frames(1);
    EXPECT_NEAR(src.EffectiveGain(), 0.25f, 1e-4f);  // no listener: heard flat
    EXPECT_EQ(src.EffectivePan(), 0);

    Rt.CreateObject("ears").AddComponent<AudioListener>();
    Frames(1);
    // Volume 0.5 times group 0.5 is 0.25; the linear rolloff at distance 6 halves it again.
    EXPECT_NEAR(src.EffectiveGain(), 0.125f, 1e-4f);
    EXPECT_NEAR(src.EffectivePan(), 1, 1e-5f);  // straight to the right
    const VoiceParams* voice = Backend().Params(src.Voice());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->Gain, src.EffectiveGain());

    src.SpatialBlend = 0.5f;  // halfway between flat and positional
    Frames(1);
    // The blend mixes the flat factor 1 with the rolloff 0.5 half and half, which gives 0.75; the
    // pan is scaled from 1 to 0.5 likewise.
    EXPECT_NEAR(src.EffectiveGain(), 0.25f * 0.75f, 1e-4f);
    EXPECT_NEAR(src.EffectivePan(), 0.5f, 1e-5f);
}

TEST_F(AudioTest, SteadyFramesAllocateNothing) {
    AudioMixer mixer;
    AudioMixerGroup& music = mixer.AddGroup("Music", "musicVolume");
    Rt.CreateObject("ears").AddComponent<AudioListener>();
    AudioClip longClip(100);
    // Even sources get the short clip, and of those 0 and 4 loop. Sources 2 and 6 therefore run
    // out within the measured second, which leaves 6 of 8 playing at the end.
    for (int i = 0; i < 8; ++i) {
        AudioSource& src = MakeSource(i % 2 ? longClip : HalfSecond, {float(i), 0, 2});
        src.Loop = i % 4 == 0;
        src.SpatialBlend = i % 3 ? 1.0f : 0.0f;
        src.OutputAudioMixerGroup = &music;
        src.Play();
    }
    Frames(2);
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 60; ++i) {  // one-shots run out on the way
        // Steps the audio system directly, so the rest of the runtime's frame stays out of the
        // count.
        Audio.Step(Dt);
        music.SetFloat("musicVolume", float(-i));
    }
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_EQ(Audio.Sources().size(), 6u);
}

}  // namespace
