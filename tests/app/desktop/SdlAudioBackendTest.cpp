/*
 * Tests sound on two levels: VoiceMixer, which mixes clips into a stereo buffer, and
 * SdlAudioBackend, which keeps voice time on top of an SDL device. The mixer tests start voices,
 * change them, and let Mix both move them on and write samples. Their clips are mostly constants
 * or ramps, so that an output sample reads directly as a gain or a position. The backend test runs
 * on SDL's dummy driver and moves time with Advance, so the expected times do not hang on the
 * device's own clock.
 */
#include "app/desktop/SdlAudioBackend.h"
#include "app/desktop/VoiceMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using App::VoiceMixer;
using Engine::VoiceParams;

namespace {

constexpr float Eps = 1e-5f;

// The frame count is samples over channels, so four stereo samples make two frames. The view is
// given the vector's own pointer, so the vector has to outlive the mixing.
VoiceMixer::ClipView View(const std::vector<float>& samples, int channels = 1, int rate = 44100) {
    return {samples.data(), samples.size() / size_t(channels), channels, rate};
}

std::vector<float> Mix(VoiceMixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);  // Mix must overwrite, not add to, what was there
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(VoiceMixer, GainAndEqualPowerPan) {
    const std::vector<float> ones(256, 1.0f);
    struct Case {
        float Pan, Left, Right;
    };
    const float g = 0.5f;
    // The pan maps to an angle of (pan + 1) * pi / 4, with the cosine going left and the sine
    // right. A pan of 0 gives 0.7071 on both sides, and 0.5 gives the angle 3 * pi / 8.
    for (const Case& c : {Case{-1, g, 0}, Case{0, g * 0.70710678f, g * 0.70710678f}, Case{1, 0, g},
                          Case{0.5f, g * std::cos(3.14159265f * 3 / 8), g * std::sin(3.14159265f * 3 / 8)},
                          Case{7, 0, g} /* clamped */}) {
        VoiceMixer mixer;
        // The parameters are filled in the order gain, pan, pitch, loop.
        ASSERT_TRUE(mixer.Start(1, View(ones), {g, c.Pan, 1, false}));
        auto out = Mix(mixer, 64);
        for (size_t f = 0; f < 64; ++f) {
            ASSERT_NEAR(out[2 * f], c.Left, Eps) << "pan " << c.Pan;
            ASSERT_NEAR(out[2 * f + 1], c.Right, Eps) << "pan " << c.Pan;
        }
        // Equal power: the loudness does not dip in the middle.
        EXPECT_NEAR(out[0] * out[0] + out[1] * out[1], g * g, Eps);
    }

    // A stereo clip is balanced: untouched in the middle.
    std::vector<float> stereo{0.25f, -0.5f, 0.25f, -0.5f};
    // A mono clip in the middle drops to 0.7071 a side, but a stereo clip already has two sides
    // and must keep its level.
    VoiceMixer mixer;
    mixer.Start(1, View(stereo, 2), {1, 0, 1, false});
    auto out = Mix(mixer, 2);
    EXPECT_NEAR(out[0], 0.25f, Eps);
    EXPECT_NEAR(out[1], -0.5f, Eps);
}

TEST(VoiceMixer, PitchAndClipRateResampleByLinearInterpolation) {
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 1000;
    struct Case {
        float Pitch;
        int ClipRate;
        double Step;  // clip frames per output frame
    };
    // The step is pitch * clip rate / output rate, so 1.5 at 88200 into 44100 gives 3. A pitch of
    // zero or below holds the voice in place. Even the fastest case reads up to frame 297, well
    // short of the ramp's end.
    for (const Case& c : {Case{1, 44100, 1}, Case{0.5f, 44100, 0.5}, Case{2, 44100, 2}, Case{1, 22050, 0.5},
                          Case{1.5f, 88200, 3}, Case{0, 44100, 0}, Case{-1, 44100, 0}}) {
        VoiceMixer mixer(44100);
        mixer.Start(1, View(ramp, 1, c.ClipRate), {1, -1, c.Pitch, false});  // hard left: the left is the clip
        auto out = Mix(mixer, 100);
        // Each ramp sample is its index over 1000, so linear interpolation gives the position over
        // 1000 between frames as well.
        for (size_t f = 0; f < 100; ++f) ASSERT_NEAR(out[2 * f], f * c.Step / 1000, 1e-4) << "pitch " << c.Pitch;
        // The position counts clip frames and already points at the next frame to be read.
        EXPECT_NEAR(mixer.Position(1), 100 * c.Step, 1e-9);
    }
}

TEST(VoiceMixer, LoopsWrapThroughTheFirstFrameAndOneShotsEnd) {
    // The first and last frames differ, so the wrap can be heard: position 3.5 gives 0.15,
    // half-way from 0.3 to 0, where holding the last frame would give 0.3.
    const std::vector<float> clip{0.0f, 0.1f, 0.2f, 0.3f};
    VoiceMixer mixer;
    mixer.Start(1, View(clip), {1, -1, 1.5f, true});
    auto out = Mix(mixer, 6);
    // Positions 0, 1.5, 3, 4.5 -> 0.5, 2, 3.5 (between the last frame and the first again).
    const float expected[] = {0.0f, 0.15f, 0.3f, 0.05f, 0.2f, 0.15f};
    for (size_t f = 0; f < 6; ++f) EXPECT_NEAR(out[2 * f], expected[f], Eps) << f;
    EXPECT_TRUE(mixer.IsActive(1));

    VoiceMixer once;
    once.Start(2, View(clip), {1, -1, 1, false});
    // Mixing past the end must write silence over the rest of the buffer and free the voice.
    out = Mix(once, 8);
    for (size_t f = 0; f < 4; ++f) EXPECT_NEAR(out[2 * f], clip[f], Eps);
    for (size_t f = 4; f < 8; ++f) EXPECT_EQ(out[2 * f], 0.0f);
    EXPECT_FALSE(once.IsActive(2));
    EXPECT_EQ(once.ActiveVoices(), 0u);
}

TEST(VoiceMixer, ParamsGlideStopFadesOutAndPauseHolds) {
    const std::vector<float> ones(4096, 1.0f);
    VoiceMixer mixer;
    mixer.Start(1, View(ones), {1, -1, 1, true});
    // The new gain comes in before anything is mixed, yet the first frame still has the old one:
    // the glide runs over the mixed frames, RampFrames of them.
    mixer.SetParams(1, {0, -1, 1, true});
    auto out = Mix(mixer, VoiceMixer::RampFrames * 2);
    EXPECT_NEAR(out[0], 1.0f, Eps);                                      // the glide starts where it was
    EXPECT_NEAR(out[2 * (VoiceMixer::RampFrames / 2)], 0.5f, 0.02f);     // half-way down
    // The comparison is exact, so the glide must land on its target and not just come near it.
    EXPECT_EQ(out[2 * VoiceMixer::RampFrames], 0.0f);                    // and stays at the new gain
    EXPECT_TRUE(mixer.IsActive(1));                                      // silent is not stopped

    mixer.SetParams(1, {1, -1, 1, true});
    // A whole ramp is mixed first so that the gain is back at 1, and the check after the pause
    // sees a steady level.
    Mix(mixer, VoiceMixer::RampFrames);
    mixer.SetPaused(1, true);
    double held = mixer.Position(1);
    out = Mix(mixer, 32);
    // A pause is silent from its first frame and resumes at full gain, unlike a stop, which fades.
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(mixer.Position(1), held);
    mixer.SetPaused(1, false);
    EXPECT_NEAR(Mix(mixer, 1)[0], 1.0f, Eps);

    mixer.Stop(1);
    // A stopped voice needs further mixing to fade out before its slot is free.
    out = Mix(mixer, VoiceMixer::RampFrames * 2);
    EXPECT_GT(out[0], 0.9f);  // no click: it fades
    EXPECT_EQ(out[2 * VoiceMixer::RampFrames], 0.0f);
    EXPECT_FALSE(mixer.IsActive(1));
    mixer.SetParams(1, {1, -1, 1, true});  // late commands for a gone voice do nothing
    EXPECT_EQ(Mix(mixer, 4)[0], 0.0f);
}

TEST(VoiceMixer, RefusesWhatItCannotPlayAndClampsTheSum) {
    const std::vector<float> ones(64, 1.0f);
    VoiceMixer mixer(44100, 2);
    EXPECT_FALSE(mixer.Start(1, {}, {}));  // no samples: the voice is silent
    EXPECT_FALSE(mixer.Start(Engine::AudioBackend::NoVoice, View(ones), {}));
    EXPECT_TRUE(mixer.Start(1, View(ones), {1, 0, 1, true}));
    EXPECT_TRUE(mixer.Start(2, View(ones), {1, 0, 1, true}));
    // With two slots in use a third voice is refused, and the two already playing keep their
    // places.
    EXPECT_FALSE(mixer.Start(3, View(ones), {1, 0, 1, true}));  // every slot taken
    auto out = Mix(mixer, 8);
    EXPECT_EQ(out[0], 1.0f);  // 2 x 0.707 clamped
    EXPECT_EQ(mixer.ActiveVoices(), 2u);

    VoiceMixer odd;
    // Parameters that are not numbers must come out as silence. A NaN reaching the output would
    // fail here, since it equals nothing, not even itself.
    odd.Start(1, View(ones), {std::nanf(""), std::nanf(""), std::nanf(""), false});
    for (float v : Mix(odd, 8)) EXPECT_EQ(v, 0.0f);
}

TEST(SdlAudioBackend, WithoutADeviceSaysSoOnceAndGivesNothing) {
    // The capture has to be in place before Open for the warning to land in it.
    Engine::ScopedLogCapture log;
    EXPECT_EQ(App::SdlAudioBackend::Open("no-such-driver"), nullptr);
    ASSERT_EQ(log.Sink.Entries().size(), 1u);
    EXPECT_EQ(log.Sink.Entries()[0].Level, Engine::LogLevel::Warning);
}

TEST(SdlAudioBackend, KeepsVoiceTimeLikeTheNullBackend) {
    auto backend = App::SdlAudioBackend::Open("dummy");
    if (!backend) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // 44100 samples at 44100 Hz make a clip of exactly one second, which the wrapped times below
    // rely on.
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(float(i) * 0.05f);
    Engine::AudioClip heard;
    heard.SetSamples(tone, 44100, 1);
    Engine::AudioClip silent(0.5);  // no samples: still keeps time

    auto loop = backend->StartVoice(heard, {1, 0, 2, true});
    auto once = backend->StartVoice(silent, {1, 0, 1, false});
    auto stopped = backend->StartVoice(heard, {1, 0, 1, false});
    backend->StopVoice(stopped);
    // Six steps make 0.6 s, which is past the end of the silent half-second clip.
    for (int i = 0; i < 6; ++i) backend->Advance(0.1);

    EXPECT_TRUE(backend->IsPlaying(loop));
    EXPECT_NEAR(backend->Time(loop), 0.2, 1e-9);  // 1.2 s at pitch 2, round a 1 s clip
    EXPECT_FALSE(backend->IsPlaying(once));
    EXPECT_FALSE(backend->IsPlaying(stopped));
    EXPECT_EQ(backend->Time(stopped), 0);

    backend->SetPaused(loop, true);
    backend->Advance(0.1);
    EXPECT_NEAR(backend->Time(loop), 0.2, 1e-9);

    // A clip that gets its samples while its voice plays is picked up where the voice has got to.
    Engine::AudioClip late(1.0);
    auto waiting = backend->StartVoice(late, {1, 0, 1, true});
    backend->Advance(0.25);
    // The samples arrive at 0.25 s, and the next step must carry on to 0.5 without a restart.
    late.SetSamples(tone, 44100, 1);
    backend->Advance(0.25);
    EXPECT_NEAR(backend->Time(waiting), 0.5, 1e-9);
    // Let the device take the commands on its own thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // This voice is still paused, so stopping has to work from that state too.
    backend->StopVoice(loop);
    backend->StopVoice(waiting);
    backend->Advance(0.01);
    EXPECT_FALSE(backend->IsPlaying(loop));
    EXPECT_FALSE(backend->IsPlaying(waiting));
}
